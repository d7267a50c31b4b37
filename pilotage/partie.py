"""One running copy of the game under a Wayland compositor, its board found
on the accessibility bus and on screen: the platform Qt chose, the libraries
it mapped, the board's place in screenshots, moves played by the keyboard or
by clicks, the win box and the result window. The scenarios under mutter
(tests/reel/sous_mutter.py) and sway (sous_sway.py) drive it."""

import os
import re

import pyatspi

from accessible import DELAI, Jeu, Plateau, actif, attendre, boutons_montres, echouer, focalise, focus, montre, \
    tabuler_jusqu_a, trouver, verifier_message, verifier_resultat
from lire_le_plateau import PAR_TEXTE, SOLUTION, TAILLE, centre

MARRON = (128, 0, 0)
UN_COIN_DU_PLATEAU = (20, 540)  # maroon, no control there
PLATEFORMES = {"wayland": "wayland-generic", "X11": "xcb"}
# What Qt maps only to draw with OpenGL or to ask the GPU.
PILE_GRAPHIQUE = ("libEGL_mesa", "libGLX_mesa", "libgbm", "libdrm", "_dri.so", "libLLVM", "libglapi")

# Qt 6.8's accessibility bridge answers a client that asks about an object the
# game has already let go with this warning: the test's own walk of the tree,
# made while the windows are being built, can ask so. It is the answer to the
# test's question, not something the game has to say.
QUESTION_SUR_UN_OBJET_PARTI = re.compile(r'qt\.accessibility\.atspi: Could not find accessible on path: "[^"]*"')
# Qt 6.8's text input (zwp_text_input_v3) warns when the compositor says the
# text input left a surface already gone (a window just closed): Qt's own
# bookkeeping, about nothing the player does.
DEPART_DU_TEXTE_SAISI = re.compile(r"qt\.qpa\.wayland\.textinput: .*Got leave event for surface 0x0 focused surface 0x[0-9a-f]+")
# What the game says when the compositor is slow to answer (a loaded machine,
# a stopped compositor): it waits, which is what it must do.
ATTENTE_DU_COMPOSITEUR = re.compile(r"verlume : .* ne répond pas encore, le jeu l'attend\.")


class Partie:
    """One running copy of the game, its board found on the bus and on screen."""

    def __init__(self, bureau, programme, photos, nom, plateforme="wayland", echelle=1, au_lancement=None):
        """`au_lancement(jeu)`, when given, is called as soon as the game is
        started, before anything waits for it."""
        self.bureau, self.photos, self.nom, self.echelle = bureau, photos, nom, echelle
        self.jeu = Jeu(programme)
        if au_lancement:
            au_lancement(self.jeu)
        self.app = self.jeu.sur_le_bus()
        self.plateau = Plateau(self.app)
        self.fenetre = self.plateau.nomme("verlume", pyatspi.ROLE_FRAME)
        # mutter gives the keyboard to a new window by itself.
        self.attendre_active(self.fenetre, "the board")
        self.boutons = boutons_montres(self.plateau)
        if "libq%s.so" % PLATEFORMES[plateforme] not in self.bibliotheques():
            echouer("the game did not choose Qt's %s platform by itself" % plateforme)

    def bibliotheques(self):
        with open("/proc/%d/maps" % self.jeu.processus.pid) as f:
            return {ligne.split()[-1].rsplit("/", 1)[-1] for ligne in f if "/" in ligne}

    def sans_pile_graphique(self):
        """Nothing of the GPU stack mapped, and nothing printed at start but,
        on a slow desktop, that the game waits for the compositor."""
        chargees = sorted(b for b in self.bibliotheques() if any(g in b for g in PILE_GRAPHIQUE))
        if chargees:
            echouer("the game maps GPU libraries: %s" % ", ".join(chargees))
        imprime = self.lignes_imprimees()
        if imprime:
            echouer("the game printed at start: %r" % "\n".join(imprime)[:300])

    def lignes_imprimees(self):
        """What the game printed, but Qt's answers to the test's own questions
        on the bus and the game's word that it waits for a slow compositor."""
        return [ligne for ligne in self.jeu.sortie().splitlines()
                if ligne and not QUESTION_SUR_UN_OBJET_PARTI.fullmatch(ligne)
                and not DEPART_DU_TEXTE_SAISI.fullmatch(ligne)
                and not ATTENTE_DU_COMPOSITEUR.fullmatch(ligne)]

    def attendre_active(self, noeud, quoi):
        if not attendre(lambda: actif(noeud)):
            echouer("%s never became active" % quoi)

    def photo(self, nom):
        return self.bureau.photo(os.path.join(self.photos, "%s-%s.png" % (self.nom, nom)))

    def localiser(self):
        """Finds the board's client area on screen: its maroon, TAILLE at
        scale 1, in as many more pixels as the screen's scale."""
        vus, taille = [], (TAILLE[0] * self.echelle, TAILLE[1] * self.echelle)

        def plateau_entier():
            # The compositor fades a new window in: its colours are exact
            # only once it has.
            vus.append(self.photo("plateau").rectangle_de(MARRON))
            return vus[-1] if vus[-1] and vus[-1][2:] == taille else None
        rectangle = attendre(plateau_entier)
        if not rectangle:
            echouer("no %d x %d maroon client area on screen, last seen: %s" % (taille + (vus[-1],)))
        self.origine = rectangle[:2]

    def point(self, x, y):
        return self.origine[0] + x, self.origine[1] + y

    def focus(self):
        return focus(self.boutons)

    def comptes_attendus(self, comptes):
        if not attendre(lambda: self.plateau.comptes() == comptes):
            echouer("counts %r, wanted %r" % (self.plateau.comptes(), comptes))

    def au_clavier(self, bouton):
        """Tabs to the button, then plays it with Return."""
        tabuler_jusqu_a(bouton, self.boutons, self.bureau.touche)

    def au_clic(self, bouton):
        """Clicks the button of that caption at its centre. A tap's finger
        stays on the button until the game shows it pressed, as a finger
        does: a touch down and up in one frame is no tap to Qt 6.4, and a
        loaded compositor sends them in one."""
        appuye = None
        if getattr(self.bureau, "tactile", False):
            noeud = self.plateau.nomme(bouton, pyatspi.ROLE_PUSH_BUTTON)
            appuye = lambda: noeud.getState().contains(pyatspi.STATE_PRESSED)  # noqa: E731
        self.bureau.cliquer(*self.point(*centre(PAR_TEXTE[bouton])), relacher_quand=appuye)

    def jusqu_au_message(self, jouer):
        """Plays the winning line; returns the win box and its OK button."""
        for bouton, comptes in SOLUTION[:-1]:
            jouer(bouton)
            self.comptes_attendus(comptes)
        jouer(SOLUTION[-1][0])
        boite, ok = verifier_message(self.app)
        self.attendre_active(boite, "the win box")
        # The move is not over while the box is open: the old counts stay.
        if self.plateau.comptes() != SOLUTION[-2][1]:
            echouer("counts %r behind the win box" % self.plateau.comptes())
        return boite, ok

    def resultat_au_clavier(self):
        """After the box: the result window, active, the keyboard on "O K"."""
        fenetre = verifier_resultat(self.app)
        self.attendre_active(fenetre, "the result window")
        ok = trouver(fenetre, "O K", pyatspi.ROLE_PUSH_BUTTON)
        if not attendre(lambda: focalise(ok)):
            echouer("the keyboard is not on \"O K\"")
        self.comptes_attendus(SOLUTION[-1][1])
        return fenetre

    def fermer_le_resultat_puis_reinitialiser(self, resultat):
        """Return on "O K" closes the result window and gives the board the
        keyboard back; Alt+R then resets the game."""
        self.bureau.touche("Return")
        if not attendre(lambda: not montre(resultat)):
            echouer("Return on \"O K\" did not close the result window")
        self.attendre_active(self.fenetre, "the board after the result window")
        self.bureau.touche("r", "Alt_L")
        self.comptes_attendus("5 0 3")

    def fin(self, delai=DELAI):
        statut = self.jeu.finir(delai)
        if statut != 0:
            echouer("the game %s" % ("is still running" if statut is None else "ended with status %d" % statut))

    def toujours_la(self):
        if self.jeu.finir(0.5) is not None:
            echouer("the game ended")


def fermer(boite, touche, bureau):
    bureau.touche(touche)
    if not attendre(lambda: not montre(boite)):
        echouer("%s did not close the win box" % touche)


def demarrer(bureau, programme, photos, nom="jeu"):
    partie = Partie(bureau, programme, photos, nom)
    partie.localiser()
    return partie


