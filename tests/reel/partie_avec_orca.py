"""A whole game heard through Orca: the published solution played to the
win, the win message and the result window closed, then the reset. Each
phrase Orca would say is a "SPEECH OUTPUT" line of its debug file; every
expected line is waited for there, in order, each with a deadline.

On X11 the game is played with real keys (xdotool), the window manager
asked to activate each window first. Under GNOME's compositor (mutter) it
is played with real keys through the remote desktop, and the compositor
activates each window as it shows. The seatless Wayland compositor
(weston) takes no input and activates no window: there every control is
pressed through its AT-SPI action, and Orca, which presents windows when
they become active, only says what needs no activation, the counts.

What Orca hears is also read through AT-SPI: counts, names, the message.
Usage: scenario.sh partie_avec_orca.py x11|mutter|wayland ORCA_DEBUG_FILE PROGRAM"""

import contextlib
import re
import subprocess
import sys

import pyatspi
from orca import orca_platform

import echec
from accessible import (Jeu, Plateau, actif, appuyer, attendre, boutons_montres, echouer, focus, montre,
                        tabuler_jusqu_a, trouver, verifier_message, verifier_resultat)
from lire_le_plateau import SOLUTION
from sous_x11 import activer, fenetres_nommees, xdotool

echec.sujet = "Orca"
DELAI = 60.0  # for each expected line; Orca may be slow under load

# Orca 48 (Debian 13) says "button" where Orca 43 (Debian 12) said "push
# button", and adds no period to a window's phrase nor to a text's.
ORCA_48 = int(orca_platform.version.split(".")[0]) >= 48
BOUTON = " button." if ORCA_48 else " push button."
POINT = "" if ORCA_48 else "."
FENETRE = " frame" + POINT

PLATEAU = "verlume" + FENETRE
MESSAGE = ["alert verlume.", "Bravo, gagné, réinitialisez le jeu" + POINT, "OK" + BOUTON]
# Orca 48 takes a window as active when a key event comes from it, before the
# window's activation is told: the result window, shown as the Return that
# closes the message goes down, is then entered by the focus alone, and Orca
# says its name without its role ("C'est gagné", then the button), or its
# activation comes first ("C'est gagné frame"). Then the button is said,
# unless Orca hears that Return only after presenting the window: it takes
# the focus to the button silently then, as it does for any key heard while
# a window is what it presents (see entendre_le_focus). Its focus is on the
# button either way, which its debug file shows.
if ORCA_48:
    RESULTAT = [("C'est gagné" + FENETRE, "C'est gagné")]
    FOCUS_SUR_O_K = re.escape("FOCUS MANAGER: Changing locus of focus from ") + ".* to " + re.escape("[button: 'O K']")
else:
    RESULTAT = ["C'est gagné" + FENETRE, "O K" + BOUTON]

# How Orca's debug file shows that it was told of a window now showing.
if ORCA_48:
    MONTRE_MESSAGE = re.escape("object:state-changed:showing for [alert: 'verlume'] in verlume (") + r".*\) \(1, "
    MONTRE_RESULTAT = re.escape("object:state-changed:showing for [frame: 'C'est gagné'] in verlume (") + r".*\) \(1, "
else:
    MONTRE_MESSAGE = re.escape("OBJECT EVENT: object:state-changed:showing (1, 0, [alert | verlume])")
    MONTRE_RESULTAT = re.escape("object:state-changed:showing for [frame | C'est gagné] in [application | verlume] (1,")


def dit_apres_un_coup(comptes):
    """The phrases of the counts after a move: one with its role for Orca 43,
    the role then the name for Orca 48."""
    nom = "Bocaux : %s, %s et %s" % tuple(comptes.split())
    return ["notification", nom] if ORCA_48 else ["notification %s." % nom]


class Trace:
    """Orca's debug file, read as it grows."""

    PAROLE = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '(.*)'(?: voice=\S+)? ?\{.*\}$")

    def __init__(self, chemin):
        self.chemin = chemin
        self.lignes = []
        self.dites = []  # the phrases said, in order
        self.reste = ""
        self.position = 0
        self.curseur = 0  # index in dites of the first phrase not yet matched

    def lire(self):
        with open(self.chemin, encoding="utf-8", errors="replace") as f:
            f.seek(self.position)
            morceau = f.read()
            self.position = f.tell()
        morceaux = (self.reste + morceau).split("\n")
        self.reste = morceaux.pop()
        for ligne in morceaux:
            parole = self.PAROLE.match(ligne)
            if parole:
                self.dites.append(parole.group(1))
            self.lignes.append(ligne)

    def attendre_phrase(self, accepte):
        """Index of the first phrase after the last one matched that `accepte`
        takes, waited for until the deadline; None without it."""
        def premiere():
            # A list, since the index may be 0, which is false.
            self.lire()
            return [i for i in range(self.curseur, len(self.dites)) if accepte(self.dites[i])][:1]
        trouvees = attendre(premiere, DELAI)
        return trouvees[0] if trouvees else None

    def entendre(self, attendue):
        """Waits for that exact phrase after the last one matched, or for one
        of a tuple of phrases."""
        i = self.attendre_phrase(lambda dite: dite in attendue if isinstance(attendue, tuple) else dite == attendue)
        if i is None:
            echouer("Orca never said %r after %r; it said:\n%s" % (attendue, self.derniere(), self.resume()))
        self.curseur = i + 1

    def entendre_suite(self, attendues):
        for phrase in attendues:
            self.entendre(phrase)

    def entendre_ensemble(self, *suites):
        """Waits for several suites of phrases said independently of each
        other, each in its own order, all after the last phrase matched."""
        depart, fin = self.curseur, self.curseur
        for suite in suites:
            self.curseur = depart
            self.entendre_suite(suite)
            fin = max(fin, self.curseur)
        self.curseur = fin

    def derniere(self):
        return self.dites[self.curseur - 1] if self.curseur else None

    def informe(self, motif, depuis=0):
        """True when Orca was told of an event its debug file shows by a line
        that the regular expression matches, from line `depuis` on."""
        self.lire()
        return any(re.search(motif, ligne) for ligne in self.lignes[depuis:])

    def resume(self):
        return "\n".join("  " + dite for dite in self.dites)


class ParLeClavier:
    """Real keys: Tab to each button and Return, the focus followed through
    AT-SPI. How a key is sent and how a window becomes active are the
    session's (below)."""

    def __init__(self, trace, plateau):
        self.trace = trace
        self.boutons = boutons_montres(plateau)

    def focus(self):
        """The caption of the board's focused button, as AT-SPI tells it."""
        return focus(self.boutons)

    def entendre_le_focus(self):
        """Orca 48, once it presented a window, presents its focused control.
        A key it hears before, while the window is still what it presents,
        takes the focus where the key already moved it and says nothing of
        that move (its default script's presentKeyboardEvent): a player
        waits for the button before pressing on, and so does the test."""
        if ORCA_48:
            self.trace.entendre(attendre(self.focus) + BOUTON)

    def jouer(self, bouton):
        """Tabs to the button, hearing Orca say each one focus reaches, then
        plays it with Return."""
        tabuler_jusqu_a(bouton, self.boutons, self.touche, lambda focalise: self.trace.entendre(focalise + BOUTON))

    def fermer_le_message(self, ok):
        self.touche("Return")


class ParXdotool(ParLeClavier):
    """X11: keys from xdotool, each window activated through the window
    manager before Orca is expected to present it."""

    def __init__(self, trace, plateau):
        super().__init__(trace, plateau)
        self.plateau = self.seule_fenetre("verlume")
        # The window manager may have activated the board before the game
        # joined the accessibility bus, with no one to tell then. Another
        # window takes the focus and gives it back, as when a player switches
        # windows: the board becomes active again, and Orca hears it.
        autre = subprocess.Popen(["xlogo"], stderr=subprocess.DEVNULL)
        try:
            trace.lire()
            avant = len(trace.lignes)
            activer(self.seule_fenetre("xlogo"))
            if ORCA_48:
                # What Orca 48 said of the board before it lost the focus
                # is not what it says as it gets it back: the phrases after
                # it took the loss from its queue (in order) are.
                perte = re.escape("EVENT MANAGER: Dequeued window:deactivate for [frame: 'verlume']")
                if not attendre(lambda: trace.informe(perte, avant), DELAI):
                    echouer("Orca never handled the board's loss of the focus")
                trace.curseur = len(trace.dites)
            activer(self.plateau)
        finally:
            autre.kill()
            autre.wait()
        trace.entendre(PLATEAU)
        self.entendre_le_focus()

    @staticmethod
    def touche(nom, *modificateurs):
        xdotool("key", "+".join([*modificateurs, nom]))

    @staticmethod
    def seule_fenetre(titre, sauf=()):
        fenetres = attendre(lambda: [f for f in fenetres_nommees(titre) if f not in sauf], DELAI)
        if len(fenetres) != 1:
            echouer("%d windows named %r on the display" % (len(fenetres), titre))
        return fenetres[0]

    def ecouter_le_message(self):
        activer(self.seule_fenetre("verlume", sauf=[self.plateau]))
        self.trace.entendre_suite(MESSAGE)

    def ecouter_le_resultat(self):
        activer(self.seule_fenetre("formresultat"))
        return RESULTAT

    def fermer_le_resultat(self, fenetre):
        activer(self.seule_fenetre("formresultat"))
        self.touche("Return")

    def reinitialiser(self):
        activer(self.plateau)
        self.trace.entendre(PLATEAU)
        self.touche("r", "alt")


class ParLeBureau(ParLeClavier):
    """GNOME's compositor: keys through its remote desktop; it activates
    each window as it shows, as on a player's desktop, and Orca presents it."""

    def __init__(self, trace, plateau, bureau):
        super().__init__(trace, plateau)
        self.bureau = bureau
        self.fenetre = plateau.nomme("verlume", pyatspi.ROLE_FRAME)
        if not attendre(lambda: actif(self.fenetre)):
            echouer("the board never became active")
        if ORCA_48:
            trace.entendre(PLATEAU)
            self.entendre_le_focus()

    def touche(self, nom, *modificateurs):
        self.bureau.touche(nom, *modificateurs)

    def ecouter_le_message(self):
        self.trace.entendre_suite(MESSAGE)

    def ecouter_le_resultat(self):
        return RESULTAT

    def fermer_le_resultat(self, fenetre):
        self.touche("Return")

    def reinitialiser(self):
        # Once the result window is gone, the board has the keyboard again.
        self.trace.entendre(PLATEAU)
        self.touche("r", "Alt_L")


class ParLesActions:
    """Wayland: every control pressed through its AT-SPI action. Orca is
    told of each window, and presents none: no window becomes active."""

    def __init__(self, trace, plateau):
        self.trace = trace
        self.plateau = plateau

    def jouer(self, bouton):
        appuyer(self.plateau.nomme(bouton, pyatspi.ROLE_PUSH_BUTTON))

    def informe(self, evenement, quoi):
        if not attendre(lambda: self.trace.informe(evenement), DELAI):
            echouer("Orca was not told of " + quoi)

    def ecouter_le_message(self):
        self.informe(MONTRE_MESSAGE, "the win message")

    def fermer_le_message(self, ok):
        appuyer(ok)

    def ecouter_le_resultat(self):
        self.informe(MONTRE_RESULTAT, "the result window by its name")
        return []

    def fermer_le_resultat(self, fenetre):
        appuyer(trouver(fenetre, "O K", pyatspi.ROLE_PUSH_BUTTON))

    def reinitialiser(self):
        appuyer(self.plateau.nomme("Réinitialiser le jeu", pyatspi.ROLE_MENU_ITEM))


def partie(joueur, trace, plateau, app):
    for bouton, comptes in SOLUTION[:-1]:
        joueur.jouer(bouton)
        trace.entendre_suite(dit_apres_un_coup(comptes))
        plateau.verifier_annonce(comptes)

    bouton, comptes = SOLUTION[-1]
    joueur.jouer(bouton)
    boite, ok = verifier_message(app)
    joueur.ecouter_le_message()
    joueur.fermer_le_message(ok)
    if not attendre(lambda: not montre(boite)):
        echouer("the win message is still showing")
    fenetre = verifier_resultat(app)
    # The move ends, and says its counts, as the result window becomes
    # active: Orca may present either first.
    resultat = joueur.ecouter_le_resultat()
    trace.entendre_ensemble(dit_apres_un_coup(comptes), resultat)
    if ORCA_48 and resultat and not attendre(lambda: trace.informe(FOCUS_SUR_O_K), DELAI):
        echouer("Orca's focus never reached the result window's \"O K\"")
    plateau.verifier_annonce(comptes)

    joueur.fermer_le_resultat(fenetre)
    if not attendre(lambda: not montre(fenetre)):
        echouer("the result window is still showing")
    joueur.reinitialiser()
    trace.entendre_suite(dit_apres_un_coup("5 0 3"))
    plateau.verifier_annonce("5 0 3")


def main():
    mode, chemin, programme = sys.argv[1:4]
    trace = Trace(chemin)
    # mutter's virtual keyboard must exist before the game starts.
    bureau = None
    if mode == "mutter":
        from bureau_distant import Bureau
        bureau = Bureau()
    with bureau or contextlib.nullcontext(), \
            Jeu(programme, {"QT_QPA_PLATFORM": "xcb"} if mode == "x11" else None) as jeu:
        app = jeu.sur_le_bus()
        plateau = Plateau(app)
        if mode == "x11":
            joueur = ParXdotool(trace, plateau)
        elif mode == "mutter":
            with open("/proc/%d/maps" % jeu.processus.pid) as f:
                if "libqwayland-generic.so" not in f.read():
                    echouer("the game is not on Wayland under this mutter")
            joueur = ParLeBureau(trace, plateau, bureau)
        else:
            joueur = ParLesActions(trace, plateau)
        partie(joueur, trace, plateau, app)
    print("OK (Orca, %s): it said\n%s" % (mode, trace.resume()), file=sys.stderr)


main()
