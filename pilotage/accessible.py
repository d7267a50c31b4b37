"""What the real-session tests share to reach the game through AT-SPI, as a
screen reader does: start it, wait for it on the accessibility bus, find its
windows and controls, press them, follow the focus as Tab moves it."""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi

from attente import DELAI, attendre  # attendre re-exported to the tests
import echec
from echec import echouer  # re-exported to the tests
from lire_le_plateau import COMPTEURS

echec.sujet = "AT-SPI"


class Jeu:
    """The program under test, started with the environment of the test and
    its output kept. As a `with` block ends, it is ended by its own PID, and
    its output shown when the test fails."""

    def __init__(self, programme, environnement=None):
        self.journal = tempfile.TemporaryFile()
        self.lance_a = time.monotonic()
        self.processus = subprocess.Popen([programme], stdout=self.journal, stderr=subprocess.STDOUT,
                                          env=dict(os.environ, **(environnement or {})))

    def __enter__(self):
        return self

    def __exit__(self, _type, erreur, _pile):
        echec = erreur is not None and not (isinstance(erreur, SystemExit) and not erreur.code)
        if echec:
            # The end of what it printed (a Wayland trace can be long), and
            # how it ended if it did: a test that lost the game says why.
            print("\n".join(self.sortie().splitlines()[-100:]), file=sys.stderr)
            statut = self.processus.poll()
            if statut is not None:
                print("the game had ended with status %d" % statut, file=sys.stderr)
        self.arreter()
        return False

    def sortie(self):
        self.journal.seek(0)
        return self.journal.read().decode(errors="replace")

    def finir(self, delai=DELAI):
        """Waits for the program to end by itself; returns its status, or None."""
        try:
            return self.processus.wait(delai)
        except subprocess.TimeoutExpired:
            return None

    def arreter(self):
        if self.processus.poll() is None:
            self.processus.kill()
            self.processus.wait()

    def sur_le_bus(self, delai=DELAI):
        """Waits for the game to join the accessibility bus and says how long
        it took; fails with its output when it never does."""
        def chercher():
            if self.processus.poll() is not None:
                echouer("the game ended with status %d before joining the accessibility bus; it printed:\n%s"
                        % (self.processus.returncode, self.sortie()))
            return application(self.processus.pid)
        app = attendre(chercher, delai)
        if app is None:
            echouer("the game never joined the accessibility bus in %.0f s" % delai)
        print("the game joined the accessibility bus %.1f s after its start" % (time.monotonic() - self.lance_a),
              file=sys.stderr)
        return app

    @staticmethod
    def a_quitte_le_bus():
        return application() is None


def application(pid=None):
    """The game on the accessibility bus (the copy run by process `pid` when
    given), or None."""
    bureau = pyatspi.Registry.getDesktop(0)
    for i in range(bureau.childCount):
        app = bureau.getChildAtIndex(i)
        if app is not None and app.name == "verlume" and pid in (None, app.get_process_id()):
            return app
    return None


def descendants(noeud):
    for i in range(noeud.childCount):
        enfant = noeud.getChildAtIndex(i)
        if enfant is None:
            continue
        yield enfant
        yield from descendants(enfant)


def montre(noeud):
    etats = noeud.getState()
    return etats.contains(pyatspi.STATE_SHOWING) and etats.contains(pyatspi.STATE_VISIBLE)


def actif(noeud):
    return noeud.getState().contains(pyatspi.STATE_ACTIVE)


def focalise(noeud):
    return noeud.getState().contains(pyatspi.STATE_FOCUSED)


def chercher(racine, nom, role=None):
    """The first descendant of `racine` with that name (and role), or None."""
    for n in descendants(racine):
        if n.name == nom and (role is None or n.getRole() == role):
            return n
    return None


def trouver(racine, nom, role=None, delai=DELAI):
    """The descendant with that name (and role), waited for; fails without it."""
    noeud = attendre(lambda: chercher(racine, nom, role), delai)
    if noeud is None:
        echouer("nothing named %r (role %s)" % (nom, role))
    return noeud


def appuyer(noeud):
    """Runs the control's Press action, as a screen reader's command does."""
    actions = noeud.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == "Press":
            if not actions.doAction(i):
                echouer("the Press action of %r was refused" % noeud.name)
            return
    echouer("%r has no Press action" % noeud.name)


class Plateau:
    """The board window's controls, found once."""

    def __init__(self, app):
        self.app = app
        self.noeuds = list(descendants(app))

    def nomme(self, nom, role=None):
        for n in self.noeuds:
            if n.name == nom and (role is None or n.getRole() == role):
                return n
        echouer("nothing named %r (role %s)" % (nom, role))

    def comptes(self):
        return " ".join(self.compte(bocal).name for bocal in (1, 2, 3))

    def compte(self, bocal):
        for n in self.noeuds:
            if n.description == COMPTEURS[bocal - 1].description:
                return n
        echouer("no count described for jar %d" % bocal)

    def annonce(self):
        """The notification that tells the counts after each move."""
        for n in self.noeuds:
            if n.getRole() == pyatspi.ROLE_NOTIFICATION:
                return n
        echouer("the board has no notification")

    def verifier_annonce(self, comptes, delai=DELAI):
        """The counts read and the notification shown with their phrase."""
        phrase = "Bocaux : %s, %s et %s" % tuple(comptes.split())
        annonce = self.annonce()
        if not attendre(lambda: self.comptes() == comptes and annonce.name == phrase and montre(annonce), delai):
            echouer("counts %r, notification %r (%s), wanted %r"
                    % (self.comptes(), annonce.name, "showing" if montre(annonce) else "hidden", phrase))


def boutons_montres(plateau):
    """The board's buttons a player sees, those Tab goes through."""
    return [n for n in plateau.noeuds if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and montre(n)]


def focus(boutons):
    """The caption of the one focused button among `boutons`, or None."""
    noms = [b.name for b in boutons if focalise(b)]
    return noms[0] if len(noms) == 1 else None


def tabuler_jusqu_a(bouton, boutons, touche, a_chaque_tab=lambda focalise: None):
    """Tabs to the button of that caption, then plays it with Return; `touche`
    sends a key, `a_chaque_tab` is told each caption the focus reaches."""
    for _ in range(len(boutons)):
        avant = attendre(lambda: focus(boutons))
        if avant == bouton:
            touche("Return")
            return
        touche("Tab")
        apres = attendre(lambda: focus(boutons) not in (None, avant) and focus(boutons))
        if not apres:
            echouer("Tab left the focus on %r" % avant)
        a_chaque_tab(apres)
    echouer("Tab never reached %r" % bouton)


TEXTE_GAGNE = "Bravo, gagné, réinitialisez le jeu"


def verifier_message(app):
    """The win message as AT-SPI shows it; returns it and its OK button."""
    boite = attendre(lambda: next((n for n in (app.getChildAtIndex(i) for i in range(app.childCount))
                                   if n is not None and n.getRole() == pyatspi.ROLE_ALERT and montre(n)), None))
    if boite is None:
        echouer("no win message on the accessibility bus")
    if boite.name != "verlume":
        echouer("the win message is named %r" % boite.name)
    if chercher(boite, TEXTE_GAGNE, pyatspi.ROLE_LABEL) is None:
        echouer("the win message does not read %r" % TEXTE_GAGNE)
    ok = chercher(boite, "OK", pyatspi.ROLE_PUSH_BUTTON)
    if ok is None:
        echouer("the win message has no OK button")
    return boite, ok


def verifier_resultat(app):
    """The result window, showing under the name a player understands."""
    fenetre = trouver(app, "C'est gagné", pyatspi.ROLE_FRAME)
    if not attendre(lambda: montre(fenetre)):
        echouer("the result window is not showing")
    return fenetre
