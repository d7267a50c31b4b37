"""What a screen reader gets of the running game through AT-SPI: the counts,
the jars, the hidden controls, a move played by the button's action and the
counts said after it, the help text, and every menu item pressed by its
action, Quit last.
Usage: scenario.sh lecteur_d_ecran.py PROGRAM
Exits 0 when all is as it should be, 1 with the reason otherwise."""

import sys

import pyatspi

import echec
from accessible import Jeu, Plateau, appuyer, attendre, echouer, montre, trouver
from lire_le_plateau import texte

echec.sujet = "screen reader"


def verifier_montres(plateau, noms, attendu):
    for nom in noms:
        if montre(plateau.nomme(nom)) != attendu:
            echouer("%r is %s" % (nom, "hidden" if attendu else "showing"))


def verifier_plateau(app):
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
    # Nothing is said before the first move.
    if montre(plateau.annonce()):
        echouer("the notification is showing at start, as %r" % plateau.annonce().name)
    return plateau


def jouer_un_coup(plateau):
    appuyer(plateau.nomme(texte("le3versle2"), pyatspi.ROLE_PUSH_BUTTON))
    plateau.verifier_annonce("5 3 0")
    verifier_montres(plateau, ["portion 3 du bocal 2"], True)
    verifier_montres(plateau, ["portion 1 du bocal 3", "portion 4 du bocal 2"], False)


def menu(plateau, nom):
    return plateau.nomme(nom, pyatspi.ROLE_MENU_ITEM)


def verifier_aide(app, plateau):
    appuyer(menu(plateau, "Aide solution"))
    fenetre = trouver(app, "laide", pyatspi.ROLE_FRAME)
    if not attendre(lambda: montre(fenetre)):
        echouer("the help window did not show")
    texte = trouver(fenetre, "", pyatspi.ROLE_TEXT).queryText()
    contenu = texte.getText(0, -1)
    if texte.characterCount != len(contenu) or not contenu.startswith("Début   vert"):
        echouer("help text of %d characters reads %r" % (texte.characterCount, contenu[:40]))
    for etape in ("5     0  <== 3       donne = 5  3  0", "4      1 <==3    donne =  4  4  0"):
        if etape not in contenu:
            echouer("the help text lacks %r" % etape)


def verifier_a_propos(app, plateau):
    appuyer(menu(plateau, "A propos"))
    fenetre = trouver(app, "A propos.", pyatspi.ROLE_FRAME)
    if not attendre(lambda: montre(fenetre)):
        echouer("the About window did not show")


def verifier_reinitialisation(plateau):
    appuyer(menu(plateau, "Réinitialiser le jeu"))
    plateau.verifier_annonce("5 0 3")


def verifier_quitter(jeu, plateau):
    appuyer(menu(plateau, "Q=>Quitter"))
    statut = jeu.finir()
    if statut != 0:
        echouer("after Q=>Quitter the game %s" % ("still runs" if statut is None else "ended with %d" % statut))
    if not attendre(jeu.a_quitte_le_bus):
        echouer("the game is still on the accessibility bus after it ended")


def main():
    with Jeu(sys.argv[1], {"QT_QPA_PLATFORM": "xcb"}) as jeu:
        app = jeu.sur_le_bus()
        plateau = verifier_plateau(app)
        jouer_un_coup(plateau)
        verifier_aide(app, plateau)
        verifier_a_propos(app, plateau)
        verifier_reinitialisation(plateau)
        verifier_quitter(jeu, plateau)
    print("OK (screen reader): 5 0 3 read, 3>2 pressed, 5 3 0 read and said; help text read; "
          "Aide solution, A propos, Réinitialiser le jeu and Q=>Quitter pressed", file=sys.stderr)


main()
