"""The win box under GNOME's compositor on a seat with no keyboard: a
mouse-only desk ("souris"), or a touch-only tablet ("toucher", no pointer
either). The game is played with real clicks or taps alone, through mutter's
remote desktop, which then never makes a keyboard. The box must stand over
the board, centred on it, as with a keyboard, and close with a click or a
tap on its button. With "ailleurs", the seat has a keyboard, but another
window holds it: the board is played through its buttons' actions, as a
screen reader's or a switch user's command plays it, and the box must stand
over it all the same.
Usage: scenario.sh sans_clavier.py PROGRAM souris|toucher|ailleurs PHOTOS_FOLDER
Run it in `pilotage/sessions/dans_une_session mutter accessibilite`."""

import os
import sys

import pyatspi

import echec
from accessible import actif, appuyer, attendre, echouer, montre, verifier_message
from bureau_distant import Bureau
from lire_le_plateau import SOLUTION
from partie import Partie
from barres_de_titre import barre_active
import boite_sur_le_plateau as sur_le_plateau
from sous_mutter import cadre_du_plateau


def boite_sur_le_plateau(p, boite, plateau):
    """Waits for the win box to stand inside the board on screen, centred
    within 2 pixels a scale. mutter shows the board focused too while its
    attached dialog is (as GNOME's own programs look): the box's bar is the
    active one below the board's. Returns the box's rectangle."""
    sous_la_barre = range(plateau[1] + 40 * p.echelle, plateau[1] + plateau[3])

    def cadre_vu(taille):
        barre = barre_active(p.photo("message"), sous_la_barre)
        return barre and barre[2] == taille[0] and (barre[0], barre[1]) + taille
    return sur_le_plateau.boite_sur_le_plateau(p, boite, plateau, cadre_vu)


def centre_a_l_ecran(p, rectangle, bouton):
    """The button's centre on screen, in a window whose top-left corner is
    at that rectangle's (the game draws its bars inside its windows)."""
    e = bouton.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    return (rectangle[0] + (e.x + e.width / 2) * p.echelle, rectangle[1] + (e.y + e.height / 2) * p.echelle)


def focus_ailleurs(bureau, programme, photos):
    """A second copy of the game takes the keyboard; the first is played to
    the win through its buttons' actions, its box closed the same way."""
    p = Partie(bureau, programme, photos, "ailleurs")
    with p.jeu:
        p.localiser()
        plateau = cadre_du_plateau(p)
        autre = Partie(bureau, programme, photos, "ailleurs-autre")
        with autre.jeu:
            if not attendre(lambda: not actif(p.fenetre)):
                echouer("the first board kept the keyboard beside the second")
            for bouton, comptes in SOLUTION[:-1]:
                appuyer(p.plateau.nomme(bouton, pyatspi.ROLE_PUSH_BUTTON))
                p.comptes_attendus(comptes)
            appuyer(p.plateau.nomme(SOLUTION[-1][0], pyatspi.ROLE_PUSH_BUTTON))
            boite, ok = verifier_message(p.app)
            boite_sur_le_plateau(p, boite, plateau)
            appuyer(ok)
            if not attendre(lambda: not montre(boite)):
                echouer("the OK button's action did not close the win box")
            sortie = p.lignes_imprimees()
            if sortie:
                echouer("the game printed:\n" + "\n".join(sortie))


def main():
    programme, mode, photos = sys.argv[1:4]
    echec.sujet = "mutter, no keyboard, " + mode
    os.makedirs(photos, exist_ok=True)
    if mode == "ailleurs":
        with Bureau() as bureau:
            focus_ailleurs(bureau, programme, photos)
        print("OK (mutter, the keyboard elsewhere)", file=sys.stderr)
        return
    with Bureau(clavier=False, tactile=mode == "toucher") as bureau:
        p = Partie(bureau, programme, photos, "sans-clavier")
        with p.jeu:
            p.localiser()
            plateau = cadre_du_plateau(p)
            boite, ok = p.jusqu_au_message(p.au_clic)
            rectangle = boite_sur_le_plateau(p, boite, plateau)
            appuye = (lambda: ok.getState().contains(pyatspi.STATE_PRESSED)) if mode == "toucher" else None
            bureau.cliquer(*centre_a_l_ecran(p, rectangle, ok), relacher_quand=appuye)
            if not attendre(lambda: not montre(boite)):
                echouer("a %s on OK did not close the win box" % ("tap" if mode == "toucher" else "click"))
            p.photo("apres-le-message")
            sortie = p.lignes_imprimees()
            if sortie:
                echouer("the game printed:\n" + "\n".join(sortie))
    print("OK (mutter, no keyboard, %s)" % mode, file=sys.stderr)


if __name__ == "__main__":
    main()
