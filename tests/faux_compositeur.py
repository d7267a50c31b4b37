#!/usr/bin/env python3
"""A Wayland compositor that misbehaves as told, for the game's start-up.

    faux_compositeur.py SOCKET BEHAVIOUR

Listens on the Unix socket SOCKET and speaks just enough of the wire format
(8-byte headers: object id, then size << 16 | opcode) to answer get_registry,
sync and bind, the way BEHAVIOUR says:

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

Each event that tells what a client did goes to stdout, one a line:
"connection N", "bind N INTERFACE VERSION", "toplevel N".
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
        self.nom = nom
        self.valeur = int(valeur) if valeur else None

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


class Client:
    def __init__(self, prise, numero, comportement):
        self.prise = prise
        self.numero = numero
        self.comportement = comportement
        self.recu = b""
        self.objets = {1: "wl_display"}
        self.premiere = True

    def envoyer(self, donnees):
        try:
            self.prise.sendall(donnees)
        except OSError:
            pass

    def traiter(self, objet, opcode, charge):
        comportement = self.comportement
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
            print(f"bind {self.numero} {nom_interface} {version}", flush=True)
            if nom_interface == "wl_output":
                self.envoyer(comportement.sortie(nouveau))
        elif interface == "xdg_wm_base" and opcode == 2:
            (nouveau,) = struct.unpack_from("=I", charge)
            self.objets[nouveau] = "xdg_surface"
        elif interface == "xdg_surface" and opcode == 1:
            (nouveau,) = struct.unpack_from("=I", charge)
            self.objets[nouveau] = "xdg_toplevel"
            print(f"toplevel {self.numero}", flush=True)

    def lire(self):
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
            charge = self.recu[8:taille]
            self.recu = self.recu[taille:]
            if self.comportement.nom != "silent":
                self.traiter(objet, taille_opcode & 0xFFFF, charge)
        return True


def main():
    chemin, comportement = sys.argv[1], Comportement(sys.argv[2])
    serveur = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    serveur.bind(chemin + ".tmp")
    serveur.listen(16)
    # Where the game looks for it, only once it listens.
    os.rename(chemin + ".tmp", chemin)
    choix = selectors.DefaultSelector()
    choix.register(serveur, selectors.EVENT_READ)
    clients = 0
    while True:
        for cle, _ in choix.select():
            if cle.fileobj is serveur:
                prise, _ = serveur.accept()
                clients += 1
                print(f"connection {clients}", flush=True)
                if comportement.nom == "close":
                    prise.close()
                    continue
                choix.register(prise, selectors.EVENT_READ, Client(prise, clients, comportement))
            elif not cle.data.lire():
                choix.unregister(cle.fileobj)
                cle.fileobj.close()


if __name__ == "__main__":
    main()
