"""The real program under KDE's KWin, played as a player plays it: real keys
through KWin's fake-input protocol (bureau_kwin), what the game shows read
through AT-SPI and from KWin's screenshots. KWin draws the title bars (Breeze):
the game leaves them to it. Nothing is sent inside the program and no window
is activated for it: KWin does that.
Usage: scenario.sh sous_kwin.py PROGRAM SCENARIO PHOTOS_FOLDER
Run it in `pilotage/sessions/dans_une_session kwin [echelle N] accessibilite`, and
the memory scenario in `dans_une_session x11 kwin accessibilite` (the game
measured on that X server too)."""

import os
import subprocess
import sys

import pyatspi

import echec
from accessible import Jeu, attendre, echouer, trouver
import boite_sur_le_plateau as sur_le_plateau
from bureau_kwin import Bureau
import lire_le_plateau
from partie import MARRON, Partie, fermer
from photo import Photo

# The background of Breeze's title bars, active or not; nothing of the board
# has it.
BARRE = (0xEF, 0xF0, 0xF1)


def demarrer(bureau, programme, photos, nom):
    p = Partie(bureau, programme, photos, nom, echelle=bureau.echelle)
    p.localiser()
    return p


def barre(photo, couleur, lignes=None):
    return photo.rectangle_de(couleur, longueur=8 * 4, lignes=lignes)


def cadre_du_plateau(p):
    """The board on screen: from KWin's title bar above its client area
    down to the client area's bottom. Nothing of the board's client area has
    the colour of a title bar."""
    x, y = p.origine
    photo = p.photo("plateau-seul")
    vue = barre(photo, BARRE, range(max(0, y - 60 * p.echelle), y))
    if not vue:
        echouer("no Breeze title bar above the board's client area at %s" % (p.origine,))
    dans_le_plateau = barre(photo, BARRE, range(y, y + lire_le_plateau.TAILLE[1] * p.echelle))
    if dans_le_plateau:
        echouer("the board's client area has a title bar's colour at %s" % (dans_le_plateau,))
    bas = y + lire_le_plateau.TAILLE[1] * p.echelle
    return (vue[0], vue[1], vue[2], bas - vue[1])


def boite_sur_le_plateau(p, boite, plateau, nom):
    """Waits for the win box (active: jusqu_au_message waited for it) to
    stand inside the board's rectangle on screen, in front of it and centred
    on it within 2 pixels a scale: its title bar seen over the board's
    client area."""
    def cadre_vu(taille):
        vue = barre(p.photo(nom), BARRE, range(p.origine[1], plateau[1] + plateau[3]))
        # The box's frame: its title bar, then its client area below.
        return vue and vue[2] >= taille[0] and (vue[0], vue[1], vue[2], vue[3] + taille[1])
    return sur_le_plateau.boite_sur_le_plateau(p, boite, plateau, cadre_vu)


def clavier(bureau, programme, photos):
    """The winning line by Tab and Return; the box closed by Return, then the
    result window, the keyboard on its "O K"; Return on it gives the board
    back, Alt+R resets; q quits. Nothing of the GPU stack meanwhile."""
    p = demarrer(bureau, programme, photos, "clavier")
    with p.jeu:
        p.sans_pile_graphique()
        if p.focus() != lire_le_plateau.texte("le1versle3"):
            echouer("the keyboard is on %r at start" % p.focus())
        p.photo("depart")
        boite, _ = p.jusqu_au_message(p.au_clavier)
        p.photo("message")
        fermer(boite, "Return", bureau)
        resultat = p.resultat_au_clavier()
        p.photo("resultat")
        p.fermer_le_resultat_puis_reinitialiser(resultat)
        p.sans_pile_graphique()
        bureau.touche("q")
        p.fin()


def message_sur_le_plateau(bureau, programme, photos):
    """KWin puts the win box, a dialog of the board, over the board: inside
    it, centred on it, in front of it; Return closes it, then Esc after a
    reset. (A click on the blocked board is mutter's scenario: KWin gives
    the board the keyboard, or not, as its focus rules decide in the time.)"""
    p = demarrer(bureau, programme, photos, "message")
    with p.jeu:
        plateau = cadre_du_plateau(p)
        for touche in ("Return", "Escape"):
            boite, _ = p.jusqu_au_message(p.au_clavier)
            boite_sur_le_plateau(p, boite, plateau, "message-" + touche)
            p.attendre_active(boite, "the win box")
            fermer(boite, touche, bureau)
            p.fermer_le_resultat_puis_reinitialiser(p.resultat_au_clavier())
        bureau.touche("q")
        p.fin()


def q_partout(bureau, programme, photos):
    """q quits from the board, from the About window (Alt+P), from the
    result window, and from the help window (F1); not while the box is open."""
    for fenetre in ("plateau", "a-propos", "resultat", "aide"):
        p = demarrer(bureau, programme, photos, "q-" + fenetre)
        with p.jeu:
            if fenetre == "a-propos":
                bureau.touche("p", "Alt_L")
                p.attendre_active(trouver(p.app, "A propos.", pyatspi.ROLE_FRAME), "the About window")
            elif fenetre == "resultat":
                boite, _ = p.jusqu_au_message(p.au_clavier)
                bureau.touche("q")
                fermer(boite, "Escape", bureau)
                p.resultat_au_clavier()
                p.toujours_la()
            elif fenetre == "aide":
                bureau.touche("F1")
                p.attendre_active(trouver(p.app, "laide", pyatspi.ROLE_FRAME), "the help window")
            bureau.touche("q")
            p.fin()


def pic_de_memoire(pid):
    """A process's peak resident memory so far, in KiB."""
    with open("/proc/%d/status" % pid) as f:
        return next(int(ligne.split()[1]) for ligne in f if ligne.startswith("VmHWM:"))


def memoire_sous_x11(programme, photos):
    """The game's peak resident memory on the X server, once its whole
    board is drawn there (read from the server's screenshots), in KiB."""
    jeu = Jeu(programme, {"QT_QPA_PLATFORM": "xcb"})
    with jeu:
        jeu.sur_le_bus()
        png = os.path.join(photos, "x11.png")

        def dessine():
            subprocess.run(["import", "-window", "root", png], check=True, timeout=60)
            vu = Photo(png).rectangle_de(MARRON)
            return vu and vu[2:] == lire_le_plateau.TAILLE
        if not attendre(dessine, 30.0):
            echouer("the board is never drawn whole on X11")
        return pic_de_memoire(jeu.processus.pid)


def memoire_contre_x11(bureau, programme, photos):
    """Under KWin, which draws the bars, the game takes no more memory than
    on X11 (within a tenth), nothing of the GPU stack mapped."""
    p = demarrer(bureau, programme, photos, "memoire")
    with p.jeu:
        p.sans_pile_graphique()
        sous_kwin = pic_de_memoire(p.jeu.processus.pid)
        bureau.touche("q")
        p.fin()
    if not os.environ.get("DISPLAY"):
        echouer("no X server to measure the game against (run in dans_une_session x11 kwin)")
    sous_x11 = memoire_sous_x11(programme, photos)
    print("peak resident memory: %.1f MiB under KWin, %.1f MiB on X11" % (sous_kwin / 1024, sous_x11 / 1024),
          file=sys.stderr)
    if sous_kwin > 1.10 * sous_x11:
        echouer("the game takes %.1f MiB under KWin, %.1f MiB on X11" % (sous_kwin / 1024, sous_x11 / 1024))


SCENARIOS = {"clavier": clavier, "message-sur-le-plateau": message_sur_le_plateau, "q-partout": q_partout,
             "memoire": memoire_contre_x11}


def main():
    programme, scenario, photos = sys.argv[1:4]
    echelle = int(os.environ.get("VERLUME_ECHELLE_KWIN", "1"))
    echec.sujet = "KWin at scale %d, %s" % (echelle, scenario)
    photos = os.path.join(photos, "echelle-%d" % echelle, scenario)
    os.makedirs(photos, exist_ok=True)
    with Bureau(echelle) as bureau:
        SCENARIOS[scenario](bureau, programme, photos)
    print("OK (KWin at scale %d, %s)" % (echelle, scenario), file=sys.stderr)


if __name__ == "__main__":
    main()
