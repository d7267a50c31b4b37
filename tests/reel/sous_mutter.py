"""The real program under GNOME's compositor, played as a player plays it:
real keys and clicks through mutter's remote desktop (bureau_distant), what
the game shows read through AT-SPI and from screenshots. Nothing is sent
inside the program and no window is activated for it: mutter does that.
Usage: scenario.sh sous_mutter.py PROGRAM SCENARIO PHOTOS_FOLDER
Run it in `pilotage/sessions/dans_une_session mutter accessibilite`."""

import os
import sys

import pyatspi

import accessible
import echec
from accessible import actif, attendre, echouer, trouver
from barres_de_titre import barre_active, case_de_fermeture, glyphes_du_plateau
import boite_sur_le_plateau as sur_le_plateau
from bureau_distant import Bureau
import lire_le_plateau
from lire_le_plateau import SOLUTION
from partie import UN_COIN_DU_PLATEAU, Partie, demarrer, fermer
import processus


def clavier(bureau, programme, photos):
    """The whole game by the keyboard: the focus at start, the winning line
    by Tab and Return, the box closed by Return, the result window by its
    "O K"; then again after a reset (Alt+R), the box closed by Esc; F1, Shift+Q
    and q in the help text."""
    p = demarrer(bureau, programme, photos)
    with p.jeu:
        if p.focus() != lire_le_plateau.texte("le1versle3"):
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




def cadre_du_plateau(p):
    """The board on screen, active: from its title bar above its menu bar
    down to its bottom border. `p` has found the board (localiser)."""
    x, y = p.origine
    barre = barre_active(p.photo("plateau-actif"), range(max(0, y - 60 * p.echelle), y))
    if not barre:
        echouer("no active title bar above the board's client area at %s" % (p.origine,))
    bas = y + (lire_le_plateau.TAILLE[1] + 4) * p.echelle  # the game's border, below
    return (barre[0], barre[1], barre[2], bas - barre[1])


def boite_sur_le_plateau(p, boite, plateau, nom):
    """Waits for the win box to stand inside the board's rectangle on screen,
    centred within 2 pixels a scale, in front of it (its active bar seen
    there, in the photo `nom`). Returns its rectangle."""
    def cadre_vu(taille):
        barre = barre_active(p.photo(nom))
        return barre and barre[2] == taille[0] and (barre[0], barre[1]) + taille
    return sur_le_plateau.boite_sur_le_plateau(p, boite, plateau, cadre_vu)


def deplacer_avec_la_boite(p, plateau, boite, nom, fenetre_de_la_boite):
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
        return barre and barre[2] == sur_le_plateau.taille_de(p, fenetre_de_la_boite)[0] \
            and all(abs(v - w) <= 1 for v, w in zip(vues[-1], voulue))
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
        plateau = cadre_du_plateau(p)
        for touche in ("Return", "Escape"):
            boite, _ = p.jusqu_au_message(p.au_clavier)
            rectangle = boite_sur_le_plateau(p, boite, plateau, "message-" + touche)
            if touche == "Return":
                plateau = deplacer_avec_la_boite(p, plateau, rectangle, touche, boite)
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
        a.au_clic(lire_le_plateau.texte("le3versle2"))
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
    Wayland and maps nothing of the GPU stack; its win box stands over the
    board, and still nothing of X11 nor of the GPU stack is started."""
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
        p.localiser()
        plateau = cadre_du_plateau(p)
        boite, _ = p.jusqu_au_message(p.au_clavier)
        boite_sur_le_plateau(p, boite, plateau, "message")
        p.sans_pile_graphique()
        sans_x11_ni_rien_de_lance(p, avant)
        if "Xwayland" in processus.de_la_session().values():
            echouer("Xwayland runs once the win box shows")
        fermer(boite, "Return", bureau)
        p.fermer_le_resultat_puis_reinitialiser(p.resultat_au_clavier())
        bureau.touche("q")
        p.fin()


def arrete_au_depart(bureau, programme, photos, duree):
    """mutter stopped (SIGSTOP) as the game starts, and let go on (SIGCONT)
    `duree` seconds later, with or without Xwayland beside it: a slow
    compositor, not a gone one. The game waits for it and opens as when
    nothing is slow: on Wayland, Qt's X11 platform not loaded, nothing
    started, its own title bar with the board's close box alone; it prints
    nothing but what it waits for, nothing about giving up."""
    accessible.application()
    avant = processus.de_la_session()
    mutter = [pid for pid, nom in avant.items() if nom == "mutter"]
    if len(mutter) != 1:
        echouer("the session runs %d mutter processes" % len(mutter))
    nom = "arrete-%s-s" % duree
    with processus.Arret(mutter[0], "mutter", echouer) as arret:
        p = Partie(bureau, programme, photos, nom, au_lancement=lambda jeu: arret.jusqu_a(jeu.lance_a + duree))
    with p.jeu:
        p.localiser()
        sans_x11_ni_rien_de_lance(p, avant)
        glyphes = glyphes_du_plateau(p.photo("barre"), p.origine)
        if len(glyphes) != 1:
            echouer("the board's title bar shows %d boxes at its right: %s" % (len(glyphes), glyphes))
        imprime = p.lignes_imprimees()
        if imprime:
            echouer("the game printed more than what it waits for: %r" % "\n".join(imprime)[:300])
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
             "arrete-1.5-s": lambda *a: arrete_au_depart(*a, duree=1.5),
             "arrete-4-s": lambda *a: arrete_au_depart(*a, duree=4),
             "message-sur-le-plateau-echelle-2": lambda *a: message_sur_le_plateau(*a, echelle=2)}


def main():
    programme, scenario, photos = sys.argv[1:4]
    echec.sujet = "mutter, " + scenario
    photos = os.path.join(photos, scenario)
    os.makedirs(photos, exist_ok=True)
    with Bureau() as bureau:
        SCENARIOS[scenario](bureau, programme, photos)
    print("OK (mutter, %s)" % scenario, file=sys.stderr)


if __name__ == "__main__":
    main()
