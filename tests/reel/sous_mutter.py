"""The real program under GNOME's compositor, played as a player plays it:
real keys and clicks through mutter's remote desktop (bureau_distant), what
the game shows read through AT-SPI and from screenshots. Nothing is sent
inside the program and no window is activated for it: mutter does that.
Usage: sous_mutter.py PROGRAM SCENARIO PHOTOS_FOLDER
Run it in `tests/sessions/dans_une_session mutter accessibilite`."""

import os
import re
import sys

import pyatspi

import accessible
from accessible import SOLUTION, Jeu, Plateau, attendre, echouer, montre, trouver, verifier_message, \
    verifier_resultat
from bureau_distant import Bureau
import processus

MARRON = (128, 0, 0)
# The move buttons in the board's client area below the menu bar:
# left, top, width, height.
BOUTONS = {
    "1er vers le 3ème   ============= >>>>>": (136, 432, 393, 25),
    "le 1 vers le 2 ==>": (104, 152, 153, 25),
    " <== le 2 vers le 1": (152, 392, 153, 25),
    " le 2 vers le 3 ==>": (376, 144, 169, 25),
    "<<<<<< ==========   3ème vers le 1er": (128, 472, 393, 25),
    "<==le 3 vers le 2": (336, 392, 161, 25),
}
UN_COIN_DU_PLATEAU = (20, 540)  # maroon, no control there
PLATEFORMES = {"wayland": "wayland-generic", "X11": "xcb"}
# What Qt maps only to draw with OpenGL or to ask the GPU.
PILE_GRAPHIQUE = ("libEGL_mesa", "libGLX_mesa", "libgbm", "libdrm", "_dri.so", "libLLVM", "libglapi")

# Qt 6.8's accessibility bridge answers a client that asks about an object the
# game has already let go with this warning: the test's own walk of the tree,
# made while the windows are being built, can ask so. It is the answer to the
# test's question, not something the game has to say.
QUESTION_SUR_UN_OBJET_PARTI = re.compile(r'qt\.accessibility\.atspi: Could not find accessible on path: "[^"]*"')


def actif(noeud):
    return noeud.getState().contains(pyatspi.STATE_ACTIVE)


def focalise(noeud):
    return noeud.getState().contains(pyatspi.STATE_FOCUSED)


class Partie:
    """One running copy of the game, its board found on the bus and on screen."""

    def __init__(self, bureau, programme, photos, nom, plateforme="wayland", echelle=1):
        self.bureau, self.photos, self.nom, self.echelle = bureau, photos, nom, echelle
        self.jeu = Jeu(programme)
        self.app = self.jeu.sur_le_bus()
        self.plateau = Plateau(self.app)
        self.fenetre = self.plateau.nomme("verlume", pyatspi.ROLE_FRAME)
        # mutter gives the keyboard to a new window by itself.
        self.attendre_active(self.fenetre, "the board")
        self.boutons = [n for n in self.plateau.noeuds if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and montre(n)]
        if "libq%s.so" % PLATEFORMES[plateforme] not in self.bibliotheques():
            echouer("the game did not choose Qt's %s platform by itself" % plateforme)

    def bibliotheques(self):
        with open("/proc/%d/maps" % self.jeu.processus.pid) as f:
            return {ligne.split()[-1].rsplit("/", 1)[-1] for ligne in f if "/" in ligne}

    def sans_pile_graphique(self):
        """Nothing of the GPU stack mapped, and nothing printed at start."""
        chargees = sorted(b for b in self.bibliotheques() if any(g in b for g in PILE_GRAPHIQUE))
        if chargees:
            echouer("the game maps GPU libraries: %s" % ", ".join(chargees))
        imprime = [ligne for ligne in self.jeu.sortie().splitlines()
                   if ligne and not QUESTION_SUR_UN_OBJET_PARTI.fullmatch(ligne)]
        if imprime:
            echouer("the game printed at start: %r" % "\n".join(imprime)[:300])

    def attendre_active(self, noeud, quoi):
        if not attendre(lambda: actif(noeud)):
            echouer("%s never became active" % quoi)

    def photo(self, nom):
        return self.bureau.photo(os.path.join(self.photos, "%s-%s.png" % (self.nom, nom)))

    def localiser(self):
        """Finds the board's client area on screen: its maroon, 819 x 570 at
        scale 1, in as many more pixels as the screen's scale."""
        vus, taille = [], (819 * self.echelle, 570 * self.echelle)

        def plateau_entier():
            # The compositor fades a new window in: its colours are exact
            # only once it has.
            vus.append(self.photo("plateau").rectangle_de(MARRON))
            return vus[-1] if vus[-1] and vus[-1][2:] == taille else None
        rectangle = attendre(plateau_entier, 30.0)
        if not rectangle:
            echouer("no %d x %d maroon client area on screen, last seen: %s" % (taille + (vus[-1],)))
        self.origine = rectangle[:2]

    def point(self, x, y):
        return self.origine[0] + x, self.origine[1] + y

    def focus(self):
        noms = [b.name for b in self.boutons if focalise(b)]
        return noms[0] if len(noms) == 1 else None

    def comptes_attendus(self, comptes):
        if not attendre(lambda: self.plateau.comptes() == comptes):
            echouer("counts %r, wanted %r" % (self.plateau.comptes(), comptes))

    def au_clavier(self, bouton):
        """Tabs to the button, then plays it with Return."""
        for _ in range(len(self.boutons)):
            avant = attendre(self.focus)
            if avant == bouton:
                self.bureau.touche("Return")
                return
            self.bureau.touche("Tab")
            if not attendre(lambda: self.focus() not in (None, avant)):
                echouer("Tab left the focus on %r" % avant)
        echouer("Tab never reached %r" % bouton)

    def au_clic(self, bouton):
        x, y, l, h = BOUTONS[bouton]
        self.bureau.cliquer(*self.point(x + l // 2, y + h // 2))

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

    def fin(self, delai=10.0):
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


def clavier(bureau, programme, photos):
    """The whole game by the keyboard: the focus at start, the winning line
    by Tab and Return, the box closed by Return, the result window by its
    "O K"; then again after a reset (Alt+R), the box closed by Esc; F1, Shift+Q
    and q in the help text."""
    p = demarrer(bureau, programme, photos)
    with p.jeu:
        if p.focus() != "1er vers le 3ème   ============= >>>>>":
            echouer("the keyboard is on %r at start" % p.focus())
        for touche in ("Return", "Escape"):
            boite, _ = p.jusqu_au_message(p.au_clavier)
            p.photo("message-" + touche)
            fermer(boite, touche, bureau)
            resultat = p.resultat_au_clavier()
            p.photo("resultat")
            p.fermer_le_resultat_puis_reinitialiser(resultat)
        bureau.touche("F1")
        aide = trouver(p.app, "laide", pyatspi.ROLE_FRAME)
        p.attendre_active(aide, "the help window")
        p.photo("aide")
        texte = trouver(aide, "", pyatspi.ROLE_TEXT).queryText()
        avant = texte.getText(0, -1)
        bureau.touche("q", "Shift_L")
        if not attendre(lambda: texte.getText(0, -1) != avant):
            echouer("Shift+Q typed nothing in the help text")
        if len(texte.getText(0, -1)) != len(avant) + 1 or "Q" not in texte.getText(0, -1):
            echouer("Shift+Q typed %r" % texte.getText(0, -1)[:60])
        p.toujours_la()
        bureau.touche("q")
        p.fin()


def clics(bureau, programme, photos):
    """The winning line by real clicks; a click on the board while the box
    is open leaves the keyboard to the box; q from the result window."""
    p = demarrer(bureau, programme, photos)
    with p.jeu:
        p.photo("depart")
        boite, _ = p.jusqu_au_message(p.au_clic)
        # mutter, told the box is modal, keeps the keyboard on it. It handles
        # the remote desktop's calls in order: the click comes before the key.
        bureau.cliquer(*p.point(*UN_COIN_DU_PLATEAU))
        p.attendre_active(boite, "the win box after a click on the board")
        p.photo("message-apres-un-clic")
        fermer(boite, "Return", bureau)
        p.resultat_au_clavier()
        bureau.touche("q")
        p.fin()


def q_partout(bureau, programme, photos):
    """q quits from the board, from the About window (Alt+P), from the result
    window (above) and from the help text (above); not while the box is open."""
    for fenetre in ("plateau", "a-propos", "message"):
        p = demarrer(bureau, programme, photos, "q-" + fenetre)
        with p.jeu:
            if fenetre == "a-propos":
                bureau.touche("p", "Alt_L")
                p.attendre_active(trouver(p.app, "A propos.", pyatspi.ROLE_FRAME), "the About window")
            elif fenetre == "message":
                boite, _ = p.jusqu_au_message(p.au_clavier)
                bureau.touche("q")
                # Nothing may come of it: the box closed by Esc must still
                # find the game running, and the result window after it.
                fermer(boite, "Escape", bureau)
                p.resultat_au_clavier()
                p.toujours_la()
            bureau.touche("q")
            p.fin()


def fermer_avec_l_aide(bureau, programme, photos):
    """The board's close box, clicked with the help window open: status 0."""
    p = demarrer(bureau, programme, photos)
    with p.jeu:
        bureau.touche("F1")
        aide = trouver(p.app, "laide", pyatspi.ROLE_FRAME)
        p.attendre_active(aide, "the help window")
        photo = p.photo("avec-l-aide")
        # The press makes the board active, as the player sees it, before
        # the finger leaves the close box.
        bureau.cliquer(*case_de_fermeture(photo, p.origine), relacher_quand=lambda: actif(p.fenetre))
        p.fin()


def glyphes_du_titre(photo, droite, lignes, gauche=0):
    """The boxes at the right of a title bar, from the right: the grey glyphs
    left of `droite` (and right of `gauche`) on these rows, each as (left,
    right, top, bottom)."""
    colonnes = {}
    for y in lignes:
        # Short of the frame's rounded corner.
        sombres = [x for x in range(max(gauche, droite - 100), droite - 8) if sombre(photo.couleur(x, y))]
        # A row dark across is the title bar's edge, not a glyph.
        if len(sombres) < 60:
            for x in sombres:
                colonnes.setdefault(x, []).append(y)
    glyphes = []
    for x in sorted(colonnes, reverse=True):
        # A glyph's strokes are at most two columns apart.
        if glyphes and glyphes[-1][0] - x <= 3:
            glyphes[-1][0] = x
            glyphes[-1][2:] = [min(glyphes[-1][2], *colonnes[x]), max(glyphes[-1][3], *colonnes[x])]
        else:
            glyphes.append([x, x, min(colonnes[x]), max(colonnes[x])])
    return [tuple(g) for g in glyphes]


def sombre(couleur):
    """Grey, darker than a title bar, even drawn inactive; not the desktop's blue."""
    return max(couleur) < 0xD0 and max(couleur) - min(couleur) < 12


def glyphes_du_plateau(photo, origine):
    """The boxes of the board's title bar, above its menu bar."""
    return glyphes_du_titre(photo, origine[0] + 819, range(max(0, origine[1] - 60), origine[1] - 20))


def centre_du_glyphe(glyphe):
    gauche, droite, haut, bas = glyphe
    return (gauche + droite) // 2, (haut + bas) // 2


def case_de_fermeture(photo, origine):
    """The centre of the board's close box: the rightmost glyph of its title bar."""
    glyphes = glyphes_du_plateau(photo, origine)
    if not glyphes:
        echouer("no close box right of %d above %d" % (origine[0] + 819, origine[1]))
    return centre_du_glyphe(glyphes[0])


# The background of the active window's title bar, as the game draws it
# (ui/barre_de_titre.cpp); an inactive one is lighter.
BARRE_ACTIVE = (0xE8, 0xE8, 0xE7)


def barre_active(photo, lignes=None):
    """The rectangle of the active window's title bar on screen, or None."""
    return photo.rectangle_de(BARRE_ACTIVE, lignes=lignes)


def dedans(petit, grand):
    return (grand[0] <= petit[0] and grand[1] <= petit[1]
            and petit[0] + petit[2] <= grand[0] + grand[2] and petit[1] + petit[3] <= grand[1] + grand[3])


def deplacer_avec_la_boite(p, plateau, boite, taille, nom, fenetre_de_la_boite):
    """The board dragged by the compositor (Super and the left button, held
    on the board away from the box): the box moves with it. Returns the
    board's new rectangle."""
    x, y = p.origine
    saisie = p.point(*UN_COIN_DU_PLATEAU)
    ecart = (-120 * p.echelle, 50 * p.echelle)
    p.bureau.appuyer("Super_L", True)
    # The pointer moves once mutter has begun the move, under a grab that
    # takes the keyboard from every window: neither the box nor the board is
    # active then. Moved at once, its first steps may come before (mutter 48
    # counted 9 of the 10).
    p.bureau.glisser(saisie, (saisie[0] + ecart[0], saisie[1] + ecart[1]),
                     bouger_quand=lambda: not actif(fenetre_de_la_boite) and not actif(p.fenetre))
    p.bureau.appuyer("Super_L", False)
    if not attendre(lambda: p.localiser() or p.origine == (x + ecart[0], y + ecart[1])):
        echouer("the board is at %s after a drag of %s from %s" % (p.origine, ecart, (x, y)))
    voulue = (boite[0] + ecart[0], boite[1] + ecart[1])
    vues = []

    # Mutter 48 centres the box on the board again after the move: where the
    # centring falls on a half pixel it may round it the other way (one
    # pixel, seen at scales 1 and 2). Mutter 43 moves the box as it is.
    def boite_suivie():
        barre = barre_active(p.photo("message-deplace-" + nom))
        vues.append(barre and barre[:2])
        return barre and barre[2] == taille[0] and all(abs(v - w) <= 1 for v, w in zip(vues[-1], voulue))
    if not attendre(boite_suivie):
        echouer("the win box is at %s after the board moved by %s, wanted %s" % (vues[-1], ecart, voulue))
    return (plateau[0] + ecart[0], plateau[1] + ecart[1]) + plateau[2:]


def message_sur_le_plateau(bureau, programme, photos, echelle=1):
    """The win box stands over the board, as GNOME's own modal dialogs do:
    inside the board's window on screen, centred on it, in front of it, and
    moved with it; a real click on the board leaves the keyboard to the box,
    and Return closes it; again after a reset, Esc."""
    p = Partie(bureau, programme, photos, "message-echelle-%d" % echelle, echelle=echelle)
    with p.jeu:
        p.localiser()
        # The board, active: its title bar above its menu bar, down to its
        # bottom border.
        x, y = p.origine
        barre = barre_active(p.photo("plateau-actif"), range(max(0, y - 60 * echelle), y))
        if not barre:
            echouer("no active title bar above the board's client area at %s" % (p.origine,))
        bas = y + 570 * echelle + 4 * echelle  # the game's border, below
        plateau = (barre[0], barre[1], barre[2], bas - barre[1])
        for touche in ("Return", "Escape"):
            boite, _ = p.jusqu_au_message(p.au_clavier)
            e = boite.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
            taille = (e.width * echelle, e.height * echelle)
            vues = []

            def boite_sur_le_plateau():
                # mutter puts the box over the board once it knows it is
                # modal; its bar seen there, the box is in front of the board.
                barre = barre_active(p.photo("message-" + touche))
                vues.append(barre and (barre[0], barre[1]) + taille)
                return barre and barre[2] == taille[0] and dedans(vues[-1], plateau)
            if not attendre(boite_sur_le_plateau):
                echouer("the win box is at %s, not inside the board at %s" % (vues[-1], plateau))
            rectangle = vues[-1]
            ecarts = [abs((rectangle[i] + rectangle[i + 2] / 2) - (plateau[i] + plateau[i + 2] / 2)) for i in (0, 1)]
            if max(ecarts) > 2 * echelle:
                echouer("the win box %s is not centred on the board %s" % (rectangle, plateau))
            if touche == "Return":
                plateau = deplacer_avec_la_boite(p, plateau, rectangle, taille, touche, boite)
            # A click on the board, away from the box: mutter keeps the
            # keyboard on the box. It handles the remote desktop's calls in
            # order: the click comes before the key.
            bureau.cliquer(*p.point(*UN_COIN_DU_PLATEAU))
            p.attendre_active(boite, "the win box after a click on the board")
            p.photo("message-apres-un-clic-" + touche)
            fermer(boite, touche, bureau)
            resultat = p.resultat_au_clavier()
            p.fermer_le_resultat_puis_reinitialiser(resultat)
        bureau.touche("q")
        p.fin()


def deux_copies(bureau, programme, photos):
    """Two copies side by side, each its own game: moves in one leave the
    other's counts alone, and each quits alone."""
    a = demarrer(bureau, programme, photos, "copie-a")
    with a.jeu:
        a.au_clic("<==le 3 vers le 2")
        a.comptes_attendus("5 3 0")
        b = Partie(bureau, programme, photos, "copie-b")
        with b.jeu:
            for bouton, comptes in SOLUTION[:2]:
                b.au_clavier(bouton)
                b.comptes_attendus(comptes)
            b.photo("deux")
            if a.plateau.comptes() != "5 3 0":
                echouer("the first copy's counts changed to %r" % a.plateau.comptes())
            bureau.touche("q")
            b.fin()
        a.attendre_active(a.fenetre, "the first board once the second is gone")
        a.comptes_attendus("5 3 0")
        bureau.touche("q")
        a.fin()


def sans_x11_ni_rien_de_lance(p, avant):
    """The game stays off the X server (Qt's X11 platform not loaded) and
    starts no process: none of its own, none in the session since `avant`."""
    if "libqxcb.so" in p.bibliotheques():
        echouer("the game loaded Qt's X11 platform")
    enfants = processus.descendants(p.jeu.processus.pid)
    if enfants:
        echouer("the game started processes: %s" % enfants)
    lances = processus.nouveaux(avant, processus.de_la_session(), sauf={p.jeu.processus.pid})
    if lances:
        echouer("processes started in the session with the game: %s" % lances)


def avec_xwayland(bureau, programme, photos):
    """On GNOME with Xwayland there, the game still stays on Wayland, at
    scale 1: no X11, nothing started, nothing of the GPU stack, its own
    title bar with the board's close box alone."""
    # The accessibility registry, started by the bus on its first question,
    # asked first: the test asks it, not the game.
    accessible.application()
    avant = processus.de_la_session()
    p = demarrer(bureau, programme, photos, "xwayland")
    with p.jeu:
        p.sans_pile_graphique()
        sans_x11_ni_rien_de_lance(p, avant)
        glyphes = glyphes_du_plateau(p.photo("barre"), p.origine)
        if len(glyphes) != 1:
            echouer("the board's title bar shows %d boxes at its right: %s" % (len(glyphes), glyphes))
        bureau.touche("q")
        p.fin()


def sous_gnome_shell(bureau, programme, photos):
    """Under GNOME Shell, Xwayland started on demand as in a GNOME session:
    the game, started cold, starts no X server (nor anything else), stays on
    Wayland and maps nothing of the GPU stack."""
    if not bureau.quitter_la_vue_d_ensemble():
        echouer("GNOME Shell's overview was not shown at start, or Escape did not leave it")
    accessible.application()
    avant = processus.de_la_session()
    if "Xwayland" in avant.values():
        echouer("Xwayland runs before the game starts")
    p = demarrer(bureau, programme, photos, "gnome-shell")
    with p.jeu:
        p.sans_pile_graphique()
        sans_x11_ni_rien_de_lance(p, avant)
        if "Xwayland" in processus.de_la_session().values():
            echouer("Xwayland runs once the board shows")
        bureau.touche("q")
        p.fin()


def a_l_echelle_2(bureau, programme, photos):
    """On a screen at scale 2 the game stays on Wayland, which draws it at
    twice its pixels (Xwayland would draw it at scale 1), with title bars of
    its own and nothing of the GPU stack."""
    p = Partie(bureau, programme, photos, "echelle-2", echelle=2)
    with p.jeu:
        p.sans_pile_graphique()
        p.localiser()
        bureau.touche("q")
        p.fin()


def barre_de_titre(bureau, programme, photos):
    """Under mutter with no Xwayland the game draws its title bars itself:
    nothing of the GPU stack is loaded, the board's bar has the close box
    alone, and dragging the bar moves the board."""
    p = demarrer(bureau, programme, photos, "barre")
    with p.jeu:
        p.sans_pile_graphique()
        glyphes = glyphes_du_plateau(p.photo("barre"), p.origine)
        if len(glyphes) != 1:
            echouer("the board's title bar shows %d boxes at its right: %s" % (len(glyphes), glyphes))
        # The help in front has the keyboard. The press on the board's bar
        # gives it to the board; the game then asks mutter to move the board,
        # and mutter, once it has read that request, moves it under a grab
        # that takes the keyboard from every window: neither the help nor the
        # board is active while the button is held. The board's activation is
        # no sign of the move: mutter reads the game's request after the
        # input already queued, and a pointer moved and released at once gets
        # there first; then the button is up, and mutter refuses the move.
        bureau.touche("F1")
        aide = trouver(p.app, "laide", pyatspi.ROLE_FRAME)
        p.attendre_active(aide, "the help window")
        avant = p.origine
        # In the bar, above the menu bar, right of the help.
        saisie = p.point(300, -40)
        bureau.glisser(saisie, (saisie[0] - 120, saisie[1] + 50),
                       bouger_quand=lambda: not actif(p.fenetre) and not actif(aide))
        if not attendre(lambda: p.localiser() or p.origine == (avant[0] - 120, avant[1] + 50)):
            echouer("the board is at %s after a drag of (-120, +50) from %s" % (p.origine, avant))
        bureau.touche("q")
        p.fin()


SCENARIOS = {"barre-de-titre": barre_de_titre, "xwayland": avec_xwayland, "echelle-2": a_l_echelle_2,
             "gnome-shell": sous_gnome_shell,
             "clavier": clavier, "clics": clics, "q-partout": q_partout,
             "fermer-avec-l-aide": fermer_avec_l_aide, "deux-copies": deux_copies,
             "message-sur-le-plateau": message_sur_le_plateau,
             "message-sur-le-plateau-echelle-2": lambda *a: message_sur_le_plateau(*a, echelle=2)}


def main():
    programme, scenario, photos = sys.argv[1:4]
    accessible.sujet = "mutter, " + scenario
    photos = os.path.join(photos, scenario)
    os.makedirs(photos, exist_ok=True)
    with Bureau() as bureau:
        SCENARIOS[scenario](bureau, programme, photos)
    print("OK (mutter, %s)" % scenario, file=sys.stderr)


if __name__ == "__main__":
    main()
