#!/usr/bin/python3
"""The first touch of the board under GNOME's compositor, against later ones:
the pointer's entries into the board and its clicks, through mutter's real
pointer (pilotage/bureau_distant.py), timed from the game's own Wayland trace
(libwayland's WAYLAND_DEBUG, each line stamped in milliseconds).
    premier_contact.py PROGRAM ENTREES TRACE [callgrind OUTPUT_PREFIX]
writes the game's trace to TRACE and prints one line per entry,
    entree=N us=MICROSECONDS
the time inside the game from the compositor's wl_pointer.enter, as Qt
dispatches it, to the cursor the game sets for it (wl_pointer.set_cursor).
With `callgrind`, the program runs under callgrind, which writes a part of its
counts before each entry and each leave (OUTPUT_PREFIX.N): the part that opens
on an entry holds what the game did from that entry to the next leave.
Run it in `tests/sessions/dans_une_session mutter`."""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pilotage"))

from attente import attendre  # noqa: E402
from bureau_distant import Bureau  # noqa: E402

# mutter's virtual monitor is 1280 x 800 and the board 819 x 590 or more:
# wherever mutter puts the whole board, it covers the monitor's centre.
CENTRE = (640, 400)
DEHORS = (0, 0)
# A line of libwayland's trace: [stamp] (-> for a request) interface@id.message(
TRACE = re.compile(r"^\[ *(\d+)\.(\d+)\] +(-> )?(\w+)@(\d+)\.(\w+)\(")


class Trace:
    """The game's Wayland trace, read as it grows."""

    def __init__(self, chemin):
        self.chemin = chemin
        self.lignes = []
        self.lu = 0

    def lire(self):
        with open(self.chemin, errors="replace") as f:
            f.seek(self.lu)
            morceau = f.read()
        fin = morceau.rfind("\n") + 1
        self.lu += len(morceau[:fin].encode(errors="replace"))
        for ligne in morceau[:fin].splitlines():
            m = TRACE.match(ligne)
            if m:
                us = int(m.group(1)) * 1000 + int(m.group(2).ljust(3, "0")[:3])
                self.lignes.append((us, bool(m.group(3)), m.group(4), m.group(6)))
        return self.lignes

    def apres(self, debut, interface, message, requete):
        """The first line at or after index `debut` of that message."""
        for i in range(debut, len(self.lire())):
            _, est_requete, nom, quoi = self.lignes[i]
            if nom == interface and quoi == message and est_requete == requete:
                return i
        return None


def premiere_image(trace):
    """Waits for the first buffer the game attaches to a surface."""
    attache = attendre(lambda: trace.apres(0, "wl_surface", "attach", True), delai=120)
    if attache is None:
        raise RuntimeError("the game attached no buffer")
    return attache


def entrer(bureau, trace, numero):
    debut = len(trace.lire())
    bureau.deplacer(*CENTRE)
    entree = attendre(lambda: trace.apres(debut, "wl_pointer", "enter", False), delai=120)
    if entree is None:
        raise RuntimeError("the pointer never entered the board")
    curseur = attendre(lambda: trace.apres(entree, "wl_pointer", "set_cursor", True), delai=120)
    if curseur is None:
        raise RuntimeError("the game set no cursor on entry %d" % numero)
    print("entree=%d us=%d" % (numero, (trace.lignes[curseur][0] - trace.lignes[entree][0])), flush=True)
    debut = len(trace.lire())
    bureau.deplacer(*DEHORS)
    if attendre(lambda: trace.apres(debut, "wl_pointer", "leave", False), delai=120) is None:
        raise RuntimeError("the pointer never left the board")


def main():
    programme, entrees = sys.argv[1], int(sys.argv[2])
    chemin = sys.argv[3]
    sous_callgrind = len(sys.argv) > 4 and sys.argv[4] == "callgrind"
    commande = [programme]
    if sous_callgrind:
        commande = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + sys.argv[5],
                    "--dump-before=*Pointer::pointer_enter*", "--dump-before=*Pointer::pointer_leave*"] + commande
    with Bureau() as bureau, open(chemin, "w") as sortie:
        bureau.deplacer(*DEHORS)
        jeu = subprocess.Popen(commande, env=dict(os.environ, WAYLAND_DEBUG="client"), stdout=subprocess.DEVNULL,
                               stderr=sortie)
        trace = Trace(chemin)
        try:
            attache = premiere_image(trace)
            # The game is left to settle, as a player's hand reaches the mouse:
            # the board made active by the compositor (the keyboard given to
            # it) and repainted so (its title bar), a frame after the first.
            clavier = attendre(lambda: trace.apres(attache, "wl_keyboard", "enter", False), delai=120)
            if clavier is None or attendre(lambda: trace.apres(clavier, "wl_surface", "commit", True),
                                           delai=120) is None:
                raise RuntimeError("the compositor never made the board active")
            for numero in range(1, entrees + 1):
                entrer(bureau, trace, numero)
        finally:
            jeu.terminate()
            jeu.wait(timeout=120)


if __name__ == "__main__":
    main()
