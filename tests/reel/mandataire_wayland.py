"""A Wayland proxy in front of the session's compositor that changes the
version of one global as the registry announces it, for the game's binds:
everything else, file descriptors included, passes as it is.

    with Mandataire("gtk_shell1", 0) as nom:   # WAYLAND_DISPLAY for the client
        ...
"""

import array
import os
import selectors
import socket
import struct
import threading

MAX_FDS = 28  # libwayland's own limit on descriptors a message batch carries


class Mandataire:
    def __init__(self, interface, version):
        self.interface, self.version = interface.encode(), version
        dossier = os.environ["XDG_RUNTIME_DIR"]
        self.compositeur = os.path.join(dossier, os.environ.get("WAYLAND_DISPLAY", "wayland-0"))
        self.nom = "mandataire-%d" % os.getpid()
        self.chemin = os.path.join(dossier, self.nom)
        self.ecoute = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.ecoute.bind(self.chemin)
        self.ecoute.listen(8)
        self.choix = selectors.DefaultSelector()
        self.choix.register(self.ecoute, selectors.EVENT_READ)
        self.fin = False
        self.fil = threading.Thread(target=self._tourner, daemon=True)

    def __enter__(self):
        self.fil.start()
        return self.nom

    def __exit__(self, *_):
        self.fin = True
        self.fil.join(5)
        os.unlink(self.chemin)
        return False

    def _tourner(self):
        while not self.fin:
            for cle, _ in self.choix.select(0.2):
                if cle.fileobj is self.ecoute:
                    self._accepter()
                elif cle.fileobj.fileno() >= 0 and not self._relayer(*cle.data):
                    self._fermer(*cle.data[:2])

    def _accepter(self):
        client, _ = self.ecoute.accept()
        serveur = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        serveur.connect(self.compositeur)
        registres = set()
        self.choix.register(client, selectors.EVENT_READ, (client, serveur, Flux(registres, None)))
        self.choix.register(serveur, selectors.EVENT_READ, (serveur, client, Flux(registres, self)))

    def _fermer(self, *prises):
        for prise in prises:
            if prise.fileno() >= 0:
                self.choix.unregister(prise)
                prise.close()

    def _relayer(self, depuis, vers, flux):
        fds = array.array("i")
        try:
            donnees, auxiliaires, _, _ = depuis.recvmsg(65536, socket.CMSG_LEN(MAX_FDS * fds.itemsize))
        except OSError:
            donnees = b""
        if not donnees:
            return False
        for niveau, genre, contenu in auxiliaires:
            if niveau == socket.SOL_SOCKET and genre == socket.SCM_RIGHTS:
                fds.frombytes(contenu[:len(contenu) - len(contenu) % fds.itemsize])
        sortie = flux.lire(donnees)
        try:
            vers.sendmsg([sortie], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, fds)] if fds else [])
        except OSError:
            return False
        finally:
            for fd in fds:
                os.close(fd)
        return True


class Flux:
    """One direction of a connection, read message by message: requests
    (mandataire None) to learn the registries, events to change the global."""

    def __init__(self, registres, mandataire):
        self.registres, self.mandataire, self.recu = registres, mandataire, b""

    def lire(self, donnees):
        self.recu += donnees
        sortie = b""
        while len(self.recu) >= 8:
            objet, taille_opcode = struct.unpack_from("=II", self.recu)
            taille, opcode = taille_opcode >> 16, taille_opcode & 0xFFFF
            if taille < 8 or len(self.recu) < taille:
                break
            message = bytearray(self.recu[:taille])
            self.recu = self.recu[taille:]
            if self.mandataire is None and objet == 1 and opcode == 1:
                self.registres.add(struct.unpack_from("=I", message, 8)[0])
            elif self.mandataire is not None and objet in self.registres and opcode == 0:
                (longueur,) = struct.unpack_from("=I", message, 12)
                if bytes(message[16:16 + longueur - 1]) == self.mandataire.interface:
                    struct.pack_into("=I", message, taille - 4, self.mandataire.version)
            sortie += bytes(message)
        return sortie
