#!/usr/bin/env python3
"""A Wayland compositor that answers a window's request for title bars, for
the start-up's probe.

    compositeur_a_cadres.py SOCKET BEHAVIOUR

Offers wl_compositor, wl_shm, xdg_wm_base and zxdg_decoration_manager_v1,
and answers the first commit of a toplevel with a decoration as told:

    client            zxdg_toplevel_decoration_v1.configure(client_side)
    server            configure(server_side)
    client-when-idle  client_side, sent only once the sync sent with the
                      commit is answered, as wlroots does (from its idle loop)
    silent            no configure at all
    huge              client_side, every global at version 2^32 - 1
    xdg-0             xdg_wm_base at version 0 (no such global), no answer

Writes "bind N INTERFACE VERSION" on stdout for each bind, as
faux_compositeur.py does, from which it takes the wire format's helpers.
"""
import os
import selectors
import socket
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from faux_compositeur import Connexion, chaine, lire_chaine, message, naturel  # noqa: E402

CLIENT_SIDE, SERVER_SIDE = 1, 2


class Client(Connexion):
    def __init__(self, prise, numero, comportement):
        super().__init__(prise)
        self.numero, self.comportement = numero, comportement
        self.objets = {1: "wl_display"}
        self.surfaces = {}      # wl_surface -> xdg_surface
        self.fenetres = {}      # xdg_surface -> xdg_toplevel
        self.cadres = {}        # xdg_toplevel -> decoration
        self.en_attente = b""   # a configure held back until the next sync

    def globaux(self):
        haute = 0xFFFFFFFF if self.comportement == "huge" else None
        liste = [("wl_compositor", 4), ("wl_shm", 1),
                 ("xdg_wm_base", 0 if self.comportement == "xdg-0" else 1),
                 ("zxdg_decoration_manager_v1", 1)]
        return [(numero + 1, interface, haute or version) for numero, (interface, version) in enumerate(liste)]

    def configuration(self, surface):
        surface_xdg = self.surfaces.get(surface)
        fenetre = self.fenetres.get(surface_xdg)
        cadre = self.cadres.get(fenetre)
        if cadre is None or self.comportement in ("silent", "xdg-0"):
            return b""
        mode = SERVER_SIDE if self.comportement == "server" else CLIENT_SIDE
        return (message(cadre, 0, naturel(mode)) + message(fenetre, 0, struct.pack("=iiI", 0, 0, 0))
                + message(surface_xdg, 0, naturel(1)))

    def traiter(self, objet, opcode, charge):
        interface = self.objets.get(objet)
        nouveau = struct.unpack_from("=I", charge)[0] if len(charge) >= 4 else 0
        if interface == "wl_display" and opcode == 1:
            self.objets[nouveau] = "wl_registry"
            self.envoyer(b"".join(message(nouveau, 0, naturel(nom) + chaine(nom_interface) + naturel(version))
                                  for nom, nom_interface, version in self.globaux()))
        elif interface == "wl_display" and opcode == 0:
            self.envoyer(message(nouveau, 0, naturel(1)) + message(1, 1, naturel(nouveau)) + self.en_attente)
            self.en_attente = b""
        elif interface == "wl_registry" and opcode == 0:
            nom_interface, position = lire_chaine(charge, 4)
            version, lie = struct.unpack_from("=II", charge, position)
            self.objets[lie] = nom_interface
            print(f"bind {self.numero} {nom_interface} {version}", flush=True)
        elif interface == "wl_compositor" and opcode == 0:
            self.objets[nouveau] = "wl_surface"
        elif interface == "xdg_wm_base" and opcode == 2:
            self.objets[nouveau] = "xdg_surface"
            self.surfaces[struct.unpack_from("=I", charge, 4)[0]] = nouveau
        elif interface == "xdg_surface" and opcode == 1:
            self.objets[nouveau] = "xdg_toplevel"
            self.fenetres[objet] = nouveau
        elif interface == "zxdg_decoration_manager_v1" and opcode == 1:
            self.objets[nouveau] = "zxdg_toplevel_decoration_v1"
            self.cadres[struct.unpack_from("=I", charge, 4)[0]] = nouveau
        elif interface == "wl_surface" and opcode == 6:
            reponse = self.configuration(objet)
            if self.comportement == "client-when-idle":
                self.en_attente += reponse
            else:
                self.envoyer(reponse)


def main():
    chemin, comportement = sys.argv[1], sys.argv[2]
    serveur = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    serveur.bind(chemin + ".tmp")
    serveur.listen(16)
    os.rename(chemin + ".tmp", chemin)
    choix = selectors.DefaultSelector()
    choix.register(serveur, selectors.EVENT_READ)
    clients = 0
    while True:
        for cle, _ in choix.select():
            if cle.fileobj is serveur:
                prise, _ = serveur.accept()
                clients += 1
                choix.register(prise, selectors.EVENT_READ, Client(prise, clients, comportement))
            elif not cle.data.lire():
                choix.unregister(cle.fileobj)
                cle.fileobj.close()


if __name__ == "__main__":
    main()
