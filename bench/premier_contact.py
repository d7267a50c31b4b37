#!/usr/bin/python3
"""The first touch of the board under GNOME's compositor, against later ones:
the pointer's entries into the board and its clicks, through mutter's real
pointer (pilotage/bureau_distant.py), timed from the game's own Wayland trace
(libwayland's WAYLAND_DEBUG, each line stamped in milliseconds).
    premier_contact.py PROGRAM ENTREES CLICS TRACE [callgrind OUTPUT_PREFIX]
writes the game's trace to TRACE and prints one line per entry, then one per
click on a move button (1 to 2, then 2 to 1, and so on),
    entree=N us=MICROSECONDS [instructions=COUNT]
    clic=N us=MICROSECONDS [instructions=COUNT]
For an entry, the time inside the game from the compositor's wl_pointer.enter,
as Qt dispatches it, to the cursor the game sets for it (set_cursor); for a
click (released once the pressed button is shown, as a player's finger
leaves it some time after), from the release to the frame that shows the
move. With
`callgrind`, the program runs under callgrind, which writes a part of its
counts before each entry, button event and leave (OUTPUT_PREFIX.N): the
instructions are those from the entry to the leave, the pointer entering the
board for each click too.
Run it in `pilotage/sessions/dans_une_session mutter`."""

import json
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
TRACE = re.compile(r"^\[ *(\d+)\.(\d+)\] +(-> )?(\w+)@(\d+)\.(\w+)\((?:wl_buffer@(\d+))?")


class Trace:
    """The game's Wayland trace, read as it grows."""

    def __init__(self, chemin):
        self.chemin = chemin
        self.lignes = []
        self.objets = []  # the object of each line
        self.tampons = []  # the buffer an attach names, else None
        self.textes = []
        self.lu = 0
        self.plateau = None  # the board's wl_surface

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
                self.objets.append(m.group(5))
                self.tampons.append(m.group(7))
                self.textes.append(ligne)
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
    trace.plateau = trace.objets[attache]
    return attache


def attendre_ligne(trace, debut, interface, message, requete, quoi):
    i = attendre(lambda: trace.apres(debut, interface, message, requete), delai=120)
    if i is None:
        raise RuntimeError("no %s.%s: %s" % (interface, message, quoi))
    return i


def entrer(bureau, trace, point):
    """Moves the pointer in; returns the index of the entry and of the cursor set for it."""
    debut = len(trace.lire())
    bureau.deplacer(*point)
    entree = attendre_ligne(trace, debut, "wl_pointer", "enter", False, "the pointer never entered the board")
    return entree, attendre_ligne(trace, entree, "wl_pointer", "set_cursor", True, "no cursor set on entry")


def sortir(bureau, trace):
    debut = len(trace.lire())
    bureau.deplacer(*DEHORS)
    attendre_ligne(trace, debut, "wl_pointer", "leave", False, "the pointer never left the board")


def tampons_rendus(trace, debut):
    """Whether every buffer the game attached to the board since line `debut` came back
    from the compositor (wl_buffer.release) after its last attach."""
    attaches = {}
    for i, (_, requete, nom, quoi) in enumerate(trace.lire()[debut:], debut):
        if requete and nom == "wl_surface" and quoi == "attach" and trace.objets[i] == trace.plateau:
            attaches[trace.tampons[i]] = i
        elif not requete and nom == "wl_buffer" and quoi == "release":
            attaches.pop(trace.objets[i], None)
    return not attaches


def montrer(trace, debut, quoi):
    """Waits for the game to commit a frame after line `debut`, and for the
    compositor to give its buffer back: the next gesture, a player's, comes
    later than that. Qt 6.4 paints a frame that comes sooner into another
    buffer, copying the whole window first, a cost of the compositor's pace
    and not of the gesture."""
    montre = attendre_ligne(trace, debut, "wl_surface", "commit", True, quoi)
    if attendre(lambda: tampons_rendus(trace, debut), delai=120) is not True:
        raise RuntimeError("the compositor kept the game's buffer: " + quoi)
    return montre


def montrer_le_coup(trace, debut, bouton):
    """The board's first commit after line `debut` that shows more than the
    button itself (Qt alone repaints the released button in a frame of its
    own, before the move's): the move shown."""
    seul = "damage_buffer(%d, %d, %d, %d)" % (ORIGINE_DU_PLATEAU[0] + bouton["x"], ORIGINE_DU_PLATEAU[1] + bouton["y"],
                                           bouton["largeur"], bouton["hauteur"])

    def coup():
        degats = []
        for i in range(debut, len(trace.lire())):
            _, requete, nom, quoi = trace.lignes[i]
            if requete and nom == "wl_surface" and trace.objets[i] == trace.plateau:
                if quoi == "damage_buffer":
                    degats.append(trace.textes[i])
                elif quoi == "commit":
                    if degats and not all(seul in d for d in degats):
                        return i
                    degats = []
        return None
    montre = attendre(coup, delai=120)
    if montre is None:
        raise RuntimeError("the move was never shown")
    if attendre(lambda: tampons_rendus(trace, debut), delai=120) is not True:
        raise RuntimeError("the compositor kept the game's buffer after the move")
    return montre


def ecart_us(trace, debut, fin):
    return trace.lignes[fin][0] - trace.lignes[debut][0]


# Where the board's client area starts in its surface: the game's own border
# and title bar, and the menu bar, above it (at scale 1).
ORIGINE_DU_PLATEAU = (4, 48)


def position(trace, debut):
    """The pointer's last position in the board's surface since line `debut`."""
    derniere = None
    with open(trace.chemin, errors="replace") as f:
        for texte in f.read().splitlines()[debut:]:
            m = re.search(r"wl_pointer@\d+\.(?:enter\(\d+, wl_surface@\d+|motion\(\d+), ([-\d.]+), ([-\d.]+)\)", texte)
            if m:
                derniere = float(m.group(1)), float(m.group(2))
    return derniere


def viser(bureau, trace, bouton):
    """Moves the pointer onto the button's centre; mutter may still be moving
    the board as it settles, so the aim is taken again from where the pointer
    landed, until it lands on the button."""
    cible = (ORIGINE_DU_PLATEAU[0] + bouton["x"] + bouton["largeur"] / 2,
             ORIGINE_DU_PLATEAU[1] + bouton["y"] + bouton["hauteur"] / 2)
    ecran = CENTRE
    entree, _ = entrer(bureau, trace, ecran)
    debut = entree
    for _ in range(10):
        ici = attendre(lambda: position(trace, debut), delai=120)
        if ici is None:
            raise RuntimeError("no pointer position in the board")
        if abs(ici[0] - cible[0]) < bouton["largeur"] / 4 and abs(ici[1] - cible[1]) < bouton["hauteur"] / 4:
            return ecran
        ecran = (round(ecran[0] + cible[0] - ici[0]), round(ecran[1] + cible[1] - ici[1]))
        debut = len(trace.lire())
        bureau.deplacer(*ecran)
        attendre_ligne(trace, debut, "wl_pointer", "motion", False, "the pointer did not move")
    raise RuntimeError("the pointer never landed on %s" % bouton["nom"])


def cliquer(bureau, trace, bouton):
    debut = len(trace.lire())
    x, y = viser(bureau, trace, bouton)
    montrer(trace, debut, "the button under the pointer was never shown")  # Fusion's hover
    debut = len(trace.lire())

    def appui_montre():
        # A player's finger leaves the button well after the pressed button
        # is shown: its frame out, and its buffer given back.
        appui = trace.apres(debut, "wl_pointer", "button", False)
        return (appui is not None and trace.apres(appui, "wl_surface", "commit", True) is not None
                and tampons_rendus(trace, appui))
    bureau.cliquer(x, y, relacher_quand=appui_montre)
    appui = attendre_ligne(trace, debut, "wl_pointer", "button", False, "no press")
    relache = attendre_ligne(trace, appui + 1, "wl_pointer", "button", False, "no release")
    montre = montrer_le_coup(trace, relache, bouton)
    debut = len(trace.lire())
    sortir(bureau, trace)
    montrer(trace, debut, "the button left was never shown")
    return ecart_us(trace, relache, montre)


def instructions_des_visites(prefixe):
    """The instructions of each visit of the pointer, from its entry to its
    leave, from callgrind's parts: each part is named by the trigger that
    ends it (a leave triggers twice: Qt's thunk, then the function)."""
    parties = sorted((int(f.rsplit(".", 1)[1]), f) for f in
                     (os.path.join(os.path.dirname(prefixe), n) for n in os.listdir(os.path.dirname(prefixe)))
                     if f.startswith(prefixe + ".") and f.rsplit(".", 1)[1].isdigit())
    visites, courante = [], None
    for _, partie in parties:
        with open(partie, errors="replace") as f:
            texte = f.read()
        declencheur = re.search(r"^desc: Trigger: (.*)$", texte, re.M).group(1)
        total = int(re.search(r"^totals: *(\d+)", texte, re.M).group(1))
        if "pointer_enter" in declencheur:
            courante = 0
        elif courante is not None and "thunk" in declencheur and "pointer_leave" in declencheur:
            visites.append(courante + total)
            courante = None
        elif courante is not None:
            courante += total
    return visites


def main():
    programme, entrees, clics = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    chemin = sys.argv[4]
    sous_callgrind = len(sys.argv) > 5 and sys.argv[5] == "callgrind"
    commande = [programme]
    if sous_callgrind:
        commande = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + sys.argv[6],
                    "--dump-before=*Pointer::pointer_enter*", "--dump-before=*Pointer::pointer_leave*",
                    "--dump-before=*Pointer::pointer_button*"] + commande
    with open(os.path.join(os.environ["VERLUME_PLATEAU"], "plateau.json"), encoding="utf-8") as f:
        boutons = {b["nom"]: b for b in json.load(f)["boutons"]}
    lignes = []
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
                entree, curseur = entrer(bureau, trace, CENTRE)
                lignes.append("entree=%d us=%d" % (numero, ecart_us(trace, entree, curseur)))
                sortir(bureau, trace)
            for numero in range(1, clics + 1):
                bouton = boutons["le1versle2" if numero % 2 else "le2versle1"]
                lignes.append("clic=%d us=%d" % (numero, cliquer(bureau, trace, bouton)))
        finally:
            jeu.terminate()
            jeu.wait(timeout=120)
    if sous_callgrind:
        visites = instructions_des_visites(sys.argv[6])
        if len(visites) != len(lignes):
            raise RuntimeError("%d visits counted by callgrind for %d" % (len(visites), len(lignes)))
        lignes = ["%s instructions=%d" % (ligne, n) for ligne, n in zip(lignes, visites)]
    print("\n".join(lignes), flush=True)


if __name__ == "__main__":
    main()
