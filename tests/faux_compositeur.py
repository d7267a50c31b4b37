#!/usr/bin/env python3
"""Wayland compositors that misbehave as told, for the game's start-up.

    faux_compositeur.py FOLDER BEHAVIOUR...

Listens, for each BEHAVIOUR, on the Unix socket FOLDER/BEHAVIOUR (so that
WAYLAND_DISPLAY=BEHAVIOUR names it), and speaks just enough of the wire
format (8-byte headers: object id, then size << 16 | opcode) to answer
get_registry, sync and bind, the way BEHAVIOUR says:

    normal            wl_compositor, wl_shm, xdg_wm_base and one output at scale 1
    silent            accepts and never answers
    no-sync           announces the globals, never answers a sync
    garbage           answers the first request with an event wl_display does not have
    null-string       announces a global whose interface is a null string
    close             closes each connection at once
    protocol-error    answers the first request with wl_display.error
    no-compositor     answers, with outputs only
    scale:N           one output at scale N
    empty-output      one output whose mode is 0 x 0
    outputs:N         N outputs at scale 1
    repeated-names    the same global name for every global
    decoration:V      also zxdg_decoration_manager_v1 at version V
    silent-after-probe   the first connection of each client process (the
                      game's probe) answered as normal, its later ones never
    close-after-probe    the same, its later ones closed at once
    error-after-probe    the same, its later ones answered with a protocol error

The folder "ready" appears in FOLDER once every socket listens. Each event
that tells what a client did goes to stdout, one a line, N counting the
connections of each socket: "connection SOCKET N", "bind SOCKET N INTERFACE
VERSION", "toplevel SOCKET N" (none for a client process's first
connection, its probe's).
"""
import os
import selectors
import socket
import struct
import sys


def message(objet, opcode, charge=b""):
    return struct.pack("=II", objet, (8 + len(charge)) << 16 | opcode) + charge


def chaine(texte):
    octets = texte.encode() + b"\0"
    return struct.pack("=I", len(octets)) + octets + b"\0" * (-len(octets) % 4)


def entier(*valeurs):
    return struct.pack("=" + "i" * len(valeurs), *valeurs)


def naturel(*valeurs):
    return struct.pack("=" + "I" * len(valeurs), *valeurs)


def lire_chaine(donnees, position):
    (longueur,) = struct.unpack_from("=I", donnees, position)
    texte = donnees[position + 4:position + 4 + longueur - 1].decode(errors="replace")
    return texte, position + 4 + longueur + (-longueur % 4)


class Comportement:
    def __init__(self, texte):
        nom, _, valeur = texte.partition(":")
        self.texte = texte
        self.nom = nom
        self.valeur = int(valeur) if valeur else None

    def apres_la_sonde(self, deja_vu):
        """The behaviour of a client process's connection, deja_vu when it
        made one before."""
        if not self.nom.endswith("-after-probe"):
            return self
        if not deja_vu:
            return Comportement("normal")
        return Comportement({"silent-after-probe": "silent", "close-after-probe": "close",
                             "error-after-probe": "protocol-error"}[self.nom])

    def globaux(self):
        """(name, interface, version) announced in the registry."""
        sorties = self.valeur if self.nom == "outputs" else 1
        liste = [] if self.nom == "no-compositor" else [
            ("wl_compositor", 4), ("wl_shm", 1), ("xdg_wm_base", 1)]
        liste += [("wl_output", 2)] * sorties
        if self.nom == "decoration":
            liste.append(("zxdg_decoration_manager_v1", self.valeur))
        return [(7 if self.nom == "repeated-names" else numero + 1, interface, version)
                for numero, (interface, version) in enumerate(liste)]

    def sortie(self, objet):
        """What an output says of itself when bound."""
        echelle = self.valeur if self.nom == "scale" else 1
        largeur, hauteur = (0, 0) if self.nom == "empty-output" else (1280, 1024)
        return (message(objet, 0, entier(0, 0, 300, 240, 0) + chaine("verlume") + chaine("faux") + entier(0))
                + message(objet, 1, naturel(3) + entier(largeur, hauteur, 60000))
                + message(objet, 3, entier(echelle))
                + message(objet, 2))


class Connexion:
    """One client's socket: its requests cut from the stream, each handed to
    traiter(object, opcode, payload); what is sent to it never raises."""

    def __init__(self, prise):
        self.prise = prise
        self.recu = b""

    def envoyer(self, donnees):
        try:
            self.prise.sendall(donnees)
        except OSError:
            pass

    def lire(self):
        """False once the client has gone or sent a header too short."""
        try:
            donnees = self.prise.recv(65536)
        except OSError:
            donnees = b""
        if not donnees:
            return False
        self.recu += donnees
        while len(self.recu) >= 8:
            objet, taille_opcode = struct.unpack_from("=II", self.recu)
            taille = taille_opcode >> 16
            if taille < 8:
                return False
            if len(self.recu) < taille:
                break
            charge, self.recu = self.recu[8:taille], self.recu[taille:]
            self.traiter(objet, taille_opcode & 0xFFFF, charge)
        return True


class Client(Connexion):
    def __init__(self, prise, socket_nom, numero, comportement, sonde):
        super().__init__(prise)
        self.sonde = sonde
        self.socket = socket_nom
        self.numero = numero
        self.comportement = comportement
        self.objets = {1: "wl_display"}
        self.serie = 0
        self.premiere = True

    def traiter(self, objet, opcode, charge):
        comportement = self.comportement
        if comportement.nom == "silent":
            return
        if self.premiere and comportement.nom == "garbage":
            self.envoyer(message(1, 9, b"\xff" * 12))
        if self.premiere and comportement.nom == "protocol-error":
            self.envoyer(message(1, 0, naturel(1, 1) + chaine("you are not welcome")))
        self.premiere = False
        if comportement.nom in ("garbage", "protocol-error"):
            return
        interface = self.objets.get(objet)
        if interface == "wl_display" and opcode == 1:
            (registre,) = struct.unpack_from("=I", charge)
            self.objets[registre] = "wl_registry"
            if comportement.nom == "null-string":
                self.envoyer(message(registre, 0, naturel(1, 0, 1)))
            self.envoyer(b"".join(message(registre, 0, naturel(nom) + chaine(nom_interface) + naturel(version))
                                  for nom, nom_interface, version in comportement.globaux()))
        elif interface == "wl_display" and opcode == 0 and comportement.nom != "no-sync":
            (rappel,) = struct.unpack_from("=I", charge)
            self.envoyer(message(rappel, 0, naturel(1)) + message(1, 1, naturel(rappel)))
        elif interface == "wl_registry" and opcode == 0:
            position = 4
            nom_interface, position = lire_chaine(charge, position)
            version, nouveau = struct.unpack_from("=II", charge, position)
            self.objets[nouveau] = nom_interface
            print(f"bind {self.socket} {self.numero} {nom_interface} {version}", flush=True)
            if nom_interface == "wl_output":
                self.envoyer(comportement.sortie(nouveau))
        elif interface == "xdg_wm_base" and opcode == 2:
            (nouveau,) = struct.unpack_from("=I", charge)
            self.objets[nouveau] = "xdg_surface"
        elif interface == "xdg_surface" and opcode == 1:
            (nouveau,) = struct.unpack_from("=I", charge)
            self.objets[nouveau] = "xdg_toplevel"
            # The probe's hidden window (asking for title bars) is no window.
            if not self.sonde:
                print(f"toplevel {self.socket} {self.numero}", flush=True)
            # Configured at the size the client chooses, with no state: Qt
            # then shows the window and paints it, as under a compositor.
            # Not where the outputs claim a scale below 1, which no
            # compositor sends: Qt 6.4's backing store cannot be sized at it
            # (mmap fails at 0, QWaylandShmBackingStore::resize crashes below).
            if comportement.nom != "scale" or comportement.valeur >= 1:
                self.serie += 1
                self.envoyer(message(nouveau, 0, entier(0, 0) + naturel(0))
                             + message(objet, 0, naturel(self.serie)))


def processus_de(prise):
    """The client's process id (SO_PEERCRED)."""
    credits = prise.getsockopt(socket.SOL_SOCKET, socket.SO_PEERCRED, struct.calcsize("3i"))
    return struct.unpack("3i", credits)[0]


class Ecoute:
    """One socket, its behaviour and the client processes it has seen."""

    def __init__(self, dossier, comportement):
        self.comportement = comportement
        self.connexions = 0
        self.processus = set()
        chemin = os.path.join(dossier, comportement.texte)
        self.serveur = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.serveur.bind(chemin)
        self.serveur.listen(16)

    def accepter(self, choix):
        prise, _ = self.serveur.accept()
        self.connexions += 1
        print(f"connection {self.comportement.texte} {self.connexions}", flush=True)
        processus = processus_de(prise)
        sonde = processus not in self.processus
        comportement = self.comportement.apres_la_sonde(not sonde)
        self.processus.add(processus)
        if comportement.nom == "close":
            prise.close()
            return
        choix.register(prise, selectors.EVENT_READ,
                       Client(prise, self.comportement.texte, self.connexions, comportement, sonde))


def main():
    dossier = sys.argv[1]
    choix = selectors.DefaultSelector()
    for texte in sys.argv[2:]:
        ecoute = Ecoute(dossier, Comportement(texte))
        choix.register(ecoute.serveur, selectors.EVENT_READ, ecoute)
    # Where the tests look for it, only once every socket listens.
    os.mkdir(os.path.join(dossier, "ready"))
    while True:
        for cle, _ in choix.select():
            if isinstance(cle.data, Ecoute):
                cle.data.accepter(choix)
            elif not cle.data.lire():
                choix.unregister(cle.fileobj)
                cle.fileobj.close()


if __name__ == "__main__":
    main()
