"""The real program under mutter with two screens, as a laptop at scale 2
beside an external screen at scale 1 (pilotage/ecrans_mutter.py): the board
crisp on each, its buffer scale following the screen it is on (Qt's requests
read from WAYLAND_DEBUG); the board dragged from one screen to the other by a
real pointer; the win box over the board on either screen; memory bounded;
the laptop's screen turned off while the game runs, and the game going on on
the other.
Usage: scenario.sh deux_ecrans.py PROGRAM PHOTOS_FOLDER
Run it in `pilotage/sessions/dans_une_session mutter deux-ecrans accessibilite`."""

import os
import re
import sys

import echec
from barres_de_titre import barre_active
import boite_sur_le_plateau as sur_le_plateau
from accessible import actif, attendre, echouer
from ecrans_mutter import EXTERNE, PORTABLE, DeuxEcrans, appliquer, deux_echelles
from lire_le_plateau import SOLUTION
from partie import MARRON, UN_COIN_DU_PLATEAU, Partie, fermer
from sous_mutter import cadre_du_plateau

ECHELLE_DE = {EXTERNE: 1, PORTABLE: 2}
# Where the board's grab point lands on the laptop's screen, in its pixels:
# the whole board then stands on it.
ARRIVEE = (300, 700)
GRANDIR_AU_PLUS = 4 * 1024  # KiB the peak may grow by once everything was drawn at scale 2


def echelles_demandees(p):
    """The scales the game draws at, in order: its buffer scales
    (wl_surface.set_buffer_scale, Qt 6.4), or, where Qt follows the
    compositor's preferred fractional scale (wp_fractional_scale_v1, Qt 6.8
    under mutter 48), that scale, sent in 120ths. libwayland 1.23 names an
    object interface#id in its trace, older ones interface@id."""
    motif = r"wl_surface[@#]\d+\.set_buffer_scale\((\d+)\)|wp_fractional_scale_v1[@#]\d+\.preferred_scale\((\d+)\)"
    return [int(entiere) if entiere else int(fraction) / 120
            for entiere, fraction in re.findall(motif, p.jeu.sortie())]


def sur(p, bureau, connecteur, quoi):
    """Waits for the whole board, drawn at that screen's scale, on that
    screen; keeps a photo of the screen."""
    bureau.voir(connecteur)
    p.echelle = ECHELLE_DE[connecteur]
    p.localiser()
    p.photo("ecran-" + quoi)


def message_sur_le_plateau(p, bureau, nom, centrage=True):
    """The win box stands centred over the board. mutter first places it as
    a new window, which on the laptop's screen may fall inside the board,
    then attaches it once the game has said it is modal: waited for centred.
    On the laptop's screen, which is not the primary one, mutter 43 may place
    a new window with its size at the primary's scale, then let it grow from
    its corner: there the box is wanted over the board (`centrage` False)."""
    plateau = cadre_du_plateau(p)
    boite, _ = p.jusqu_au_message(p.au_clavier)

    def cadre_vu(taille):
        barre = barre_active(p.photo("message-" + nom))
        return barre and barre[2] == taille[0] and (barre[0], barre[1]) + taille
    sur_le_plateau.boite_sur_le_plateau(p, boite, plateau, cadre_vu, en_attendant_centree=True, centrage=centrage)
    fermer(boite, "Return", bureau)
    p.fermer_le_resultat_puis_reinitialiser(p.resultat_au_clavier())


def glisser_vers_le_portable(p, bureau):
    """Super and the left button held on the board: mutter moves it. The
    pointer goes to the external screen's right edge, then on across the
    laptop's screen, and lets go there once the board is drawn at scale 2.
    mutter 43 keeps, for a window whose new scale reaches it only after its
    move has ended, the size it had at the old one: it then centres the win
    box on the board's top-left quarter and asks the board for half its
    size. A hand that lets go as the board changes is mutter's case, not the
    game's, and not this test's."""
    depart = p.point(*UN_COIN_DU_PLATEAU)
    bureau.appuyer("Super_L", True)
    bureau.deplacer(*depart)
    bureau.bouton(True)
    # mutter's move takes the keyboard from every window once it has begun.
    if not attendre(lambda: not actif(p.fenetre)):
        bureau.bouton(False)
        echouer("Super and the button on the board began no move")
    bord = (1279, depart[1])
    for i in range(1, 11):
        bureau.deplacer(depart[0] + (bord[0] - depart[0]) * i / 10, depart[1])
    bureau.voir(PORTABLE)
    debut = (0, depart[1] * 2)
    for i in range(1, 11):
        bureau.deplacer(debut[0] + (ARRIVEE[0] - debut[0]) * i / 10, debut[1] + (ARRIVEE[1] - debut[1]) * i / 10)
    if not attendre(lambda: echelles_demandees(p)[-1:] == [2]):
        echouer("on the screen at scale 2 the game asked for buffer scales %s" % echelles_demandees(p))
    sur(p, bureau, PORTABLE, "portable")
    bureau.bouton(False)
    bureau.appuyer("Super_L", False)


def pic(p):
    """The game's peak resident memory in KiB, and where its trace stood."""
    with open("/proc/%d/status" % p.jeu.processus.pid) as f:
        return next(int(ligne.split()[1]) for ligne in f if ligne.startswith("VmHWM:")), len(p.jeu.sortie())


def tampons_du_plateau(p, depuis, jusqu_a):
    """KiB of the buffers Qt made for the board between two points of the
    trace. Qt draws into a free buffer and makes another when the compositor
    still holds the last one, then keeps it: a second game may so take one
    more board at scale 2 by timing alone, which is no growth of the game's."""
    trace = p.jeu.sortie()
    objet = r"[@#](\d+)"
    surfaces = dict(re.findall(r"get_xdg_surface\(new id xdg_surface" + objet + ", wl_surface" + objet, trace))
    toplevels = dict(re.findall(r"xdg_surface" + objet + r"\.get_toplevel\(new id xdg_toplevel" + objet, trace))
    titre = re.search(r"xdg_toplevel" + objet + r'\.set_title\("verlume"\)', trace)
    xdg = next(x for x, t in toplevels.items() if t == titre.group(1))
    plateau = surfaces[xdg]
    nouveaux, octets = {}, 0
    evenements = r"create_buffer\(new id wl_buffer" + objet + r", \d+, \d+, (\d+), (\d+)|wl_surface" + objet \
        + r"\.attach\(wl_buffer" + objet
    for m in re.finditer(evenements, trace):
        if m.group(1):
            nouveaux[m.group(1)] = int(m.group(2)) * int(m.group(3))
        elif m.group(4) == plateau and m.group(5) in nouveaux:
            taille = nouveaux.pop(m.group(5))
            if depuis <= m.start() < jusqu_a:
                octets += taille
    return octets // 1024


def main():
    programme, photos = sys.argv[1:3]
    echec.sujet = "mutter, two screens"
    photos = os.path.join(photos, "deux-ecrans")
    os.makedirs(photos, exist_ok=True)
    deux_echelles()
    # Qt's Wayland requests, printed by libwayland for the game alone.
    os.environ["WAYLAND_DEBUG"] = "client"
    with DeuxEcrans() as bureau:
        p = Partie(bureau, programme, photos, "deux-ecrans")
        with p.jeu:
            sur(p, bureau, EXTERNE, "externe")
            if 2 in echelles_demandees(p):
                echouer("the board asked for scale 2 on the screen at scale 1")
            message_sur_le_plateau(p, bureau, "externe")
            glisser_vers_le_portable(p, bureau)
            # Once the board, the box and the result window have all been
            # drawn at scale 2, the same game again takes no more memory.
            message_sur_le_plateau(p, bureau, "portable", centrage=False)
            a_l_echelle_2, ici = pic(p)
            message_sur_le_plateau(p, bureau, "portable-encore", centrage=False)
            encore, la = pic(p)
            # AddressSanitizer keeps freed memory aside a while: a peak there
            # is mostly its own, and says nothing of the game's.
            asan = any("libasan" in b for b in p.bibliotheques())
            permis = GRANDIR_AU_PLUS + tampons_du_plateau(p, ici, la)
            if encore > a_l_echelle_2 + permis and not asan:
                echouer("the peak grew from %.1f to %.1f MiB in a second game at scale 2 (%.1f allowed)"
                        % (a_l_echelle_2 / 1024, encore / 1024, permis / 1024))
            # The laptop's screen turned off: mutter moves the board to the other.
            appliquer({EXTERNE: (0, 0, 1.0)})
            if not attendre(lambda: echelles_demandees(p)[-1:] == [1]):
                echouer("back on the screen at scale 1 the game asked for buffer scales %s" % echelles_demandees(p))
            # mutter 43 then asks the board, a sizeable window, for 640 x 400
            # (xdg_toplevel.configure): the board keeps its controls where
            # they are, clipped, as any smaller board is.
            bureau.voir(EXTERNE)
            p.echelle = 1
            if not attendre(lambda: p.photo("ecran-seul").rectangle_de(MARRON)):
                echouer("no board on the screen left once the other was turned off")
            p.toujours_la()
            bouton, comptes = SOLUTION[0]
            p.au_clavier(bouton)
            p.comptes_attendus(comptes)
            fin, bout = pic(p)
            print("peak resident memory: %.1f MiB after a game at scale 2, %.1f after a second, %.1f at the end"
                  % (a_l_echelle_2 / 1024, encore / 1024, fin / 1024), file=sys.stderr)
            permis = GRANDIR_AU_PLUS + tampons_du_plateau(p, ici, bout)
            if fin > a_l_echelle_2 + permis and not asan:
                echouer("the peak grew from %.1f to %.1f MiB once the screen at scale 2 was gone (%.1f allowed)"
                        % (a_l_echelle_2 / 1024, fin / 1024, permis / 1024))
            bureau.touche("q")
            p.fin()
    print("OK (mutter, two screens)", file=sys.stderr)


if __name__ == "__main__":
    main()
