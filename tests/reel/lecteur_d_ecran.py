"""What a screen reader gets of the running game through AT-SPI: the counts,
the jars, the hidden controls, and a move played by the button's action.
Exits 0 when all is as it should be, 1 with the reason otherwise, 77 when the
accessibility bus answers nothing at all."""

import sys
import time

import pyatspi

INTROUVABLE = 77


def attendre(condition, delai=10.0):
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        valeur = condition()
        if valeur:
            return valeur
        time.sleep(0.1)
    return condition()


def echouer(raison):
    print("ECHEC (lecteur d'écran): " + raison)
    sys.exit(1)


def application():
    def chercher():
        bureau = pyatspi.Registry.getDesktop(0)
        for i in range(bureau.childCount):
            app = bureau.getChildAtIndex(i)
            if app is not None and app.name == "verlume":
                return app
        return None
    return attendre(chercher, 20.0)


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


class Plateau:
    def __init__(self, app):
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
            if n.description == "portions dans le bocal %d" % bocal:
                return n
        echouer("no count described for jar %d" % bocal)


def verifier_montres(plateau, noms, attendu):
    for nom in noms:
        if montre(plateau.nomme(nom)) != attendu:
            echouer("%r is %s" % (nom, "hidden" if attendu else "showing"))


def appuyer(bouton):
    actions = bouton.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == "Press":
            return actions.doAction(i)
    echouer("%r has no Press action" % bouton.name)


def main():
    app = application()
    if app is None:
        echouer("the game never appeared on the accessibility bus")
    plateau = Plateau(app)
    fenetre = plateau.nomme("verlume", pyatspi.ROLE_FRAME)
    if not montre(fenetre):
        echouer("the board window is not showing")
    for bocal in (1, 2, 3):
        jarre = plateau.nomme("bocal %d" % bocal, pyatspi.ROLE_IMAGE)
        if not montre(jarre):
            echouer("jar %d is not showing" % bocal)
    if plateau.comptes() != "5 0 3":
        echouer("counts at start: " + plateau.comptes())
    verifier_montres(plateau, ["imagesdu1", "imagesdu2", "imagesdu3", "Résultat1 =",
                               "portion 1 du bocal 2"], False)
    verifier_montres(plateau, ["portion 1 du bocal 1", "portion 3 du bocal 3"], True)

    bouton = plateau.nomme("<==le 3 vers le 2", pyatspi.ROLE_PUSH_BUTTON)
    if not appuyer(bouton):
        echouer("the Press action was refused")
    if not attendre(lambda: plateau.comptes() == "5 3 0", 5.0):
        echouer("counts after 3>2: " + plateau.comptes())
    verifier_montres(plateau, ["portion 3 du bocal 2"], True)
    verifier_montres(plateau, ["portion 1 du bocal 3", "portion 4 du bocal 2"], False)
    print("OK (lecteur d'écran): 5 0 3 read, 3>2 pressed, 5 3 0 read")


main()
