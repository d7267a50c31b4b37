"""The real program under sway, a tiling compositor that draws the title bars
itself: the game leaves them to it, loads no GPU library, and its windows with
no frame float at their own size with no title bar. The game is played as a
screen reader plays it (AT-SPI actions); the windows' places and borders come
from sway's own tree (swaymsg).
Usage: scenario.sh sous_sway.py PROGRAM
Run it in `pilotage/sessions/dans_une_session sway bus accessibilite`."""

import json
import subprocess
import sys

import pyatspi

import echec
from accessible import appuyer, attendre, echouer, montre, trouver, verifier_resultat
from partie import Partie


def fenetres_de_sway():
    """Each window sway shows, by title: floating or tiled, its border, its
    client area's size."""
    fenetres = {}

    def parcourir(noeud, flottant):
        if noeud.get("pid"):
            fenetres[noeud["name"]] = {"flottante": flottant, "bordure": noeud["border"],
                                       "taille": (noeud["window_rect"]["width"], noeud["window_rect"]["height"])}
        for enfant in noeud.get("nodes", []):
            parcourir(enfant, flottant)
        for enfant in noeud.get("floating_nodes", []):
            parcourir(enfant, True)
    arbre = subprocess.run(["swaymsg", "-t", "get_tree"], check=True, capture_output=True, text=True).stdout
    parcourir(json.loads(arbre), False)
    return fenetres


def verifier_fenetre(titre, flottante, bordure, taille=None):
    """Waits for sway to show the window so: it floats or tiles it once the
    client has sent its first sizes."""
    def comme_voulu():
        vue = fenetres_de_sway().get(titre)
        return vue and vue["flottante"] == flottante and vue["bordure"] == bordure \
            and (taille is None or vue["taille"] == taille)
    if not attendre(comme_voulu):
        echouer("sway shows %r as %r, wanted floating=%s border=%s size=%s"
                % (titre, fenetres_de_sway().get(titre), flottante, bordure, taille))


def main():
    echec.sujet = "sway"
    p = Partie(None, sys.argv[1], None, "sway")
    with p.jeu:
        p.sans_pile_graphique()
        # The board keeps sway's own title bar; a tiling compositor tiles it.
        verifier_fenetre("verlume", flottante=False, bordure="normal")
        appuyer(p.plateau.nomme("A propos", pyatspi.ROLE_MENU_ITEM))
        a_propos = trouver(p.app, "A propos.", pyatspi.ROLE_FRAME)
        verifier_fenetre("A propos.", flottante=True, bordure="csd", taille=(301, 200))
        appuyer(trouver(a_propos, "OK", pyatspi.ROLE_PUSH_BUTTON))
        if not attendre(lambda: not montre(a_propos)):
            echouer("the About window stays open")
        boite, ok = p.jusqu_au_message(lambda bouton: appuyer(p.plateau.nomme(bouton, pyatspi.ROLE_PUSH_BUTTON)))
        # The win box belongs to the board: sway floats it over it, framed.
        verifier_fenetre("verlume", flottante=True, bordure="normal")
        appuyer(ok)
        verifier_resultat(p.app)
        verifier_fenetre("formresultat", flottante=True, bordure="csd", taille=(195, 389))
        p.sans_pile_graphique()
        appuyer(p.plateau.nomme("Q=>Quitter", pyatspi.ROLE_MENU_ITEM))
        p.fin()
    print("OK (sway)", file=sys.stderr)


if __name__ == "__main__":
    main()
