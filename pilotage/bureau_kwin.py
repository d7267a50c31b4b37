"""Real input and screenshots under KDE's KWin: keys, pointer moves and
clicks through KWin's fake-input protocol (org_kde_kwin_fake_input, from
plasma-wayland-protocols' fake-input.xml), spoken on the Wayland socket by
this module itself, and screenshots through KWin's org.kde.KWin.ScreenShot2
D-Bus interface. KWin takes both only with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1
and KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 (pilotage/sessions/sessions.sh,
demarrer_kwin). The same calls as bureau_distant.Bureau (mutter's), so that
pilotage/partie.py drives either. Coordinates are screenshot pixels: at scale
N the pointer goes to the point of the screen drawn there.

One Bureau holds one fake-input object for as long as it lives: a device
that comes and goes between keys may lose some. Each request is followed by
a round trip (wl_display.sync): KWin has handled it when the call returns."""

import os
import socket
import struct
import subprocess
import tempfile

import dbus

from gestes import Gestes
from photo import Photo

# The evdev codes of the keys the tests press (linux/input-event-codes.h).
CODES = {
    "Escape": 1, "Tab": 15, "Return": 28, "Control_L": 29, "Shift_L": 42, "Alt_L": 56, "F1": 59,
    "Super_L": 125, " ": 57,
}
for _ligne, _debut in (("qwertyuiop", 16), ("asdfghjkl", 30), ("zxcvbnm", 44)):
    for _i, _lettre in enumerate(_ligne):
        CODES[_lettre] = _debut + _i
BOUTON_GAUCHE = 0x110  # evdev's BTN_LEFT

# Requests' opcodes: wl_display, wl_registry, org_kde_kwin_fake_input.
SYNC, GET_REGISTRY, BIND = 0, 1, 0
AUTHENTICATE, BUTTON, MOTION_ABSOLUTE, KEYBOARD_KEY = 0, 2, 9, 10
VERSION_VOULUE = 4  # keyboard_key came with version 4


def chaine(texte):
    octets = texte.encode() + b"\0"
    return struct.pack("=I", len(octets)) + octets + b"\0" * (-len(octets) % 4)


def fixe(valeur):
    return struct.pack("=i", round(valeur * 256))


class Bureau(Gestes):
    """KWin's fake input on one Wayland connection, and its screenshots."""

    def __init__(self, echelle=1):
        self.echelle = echelle
        self.prise = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.prise.connect(os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ["WAYLAND_DISPLAY"]))
        self.recu = b""
        self.suivant = 2
        registre = self._nouvel_objet()
        self._envoyer(1, GET_REGISTRY, struct.pack("=I", registre))
        globaux = {}
        for objet, opcode, corps in self._jusqu_a_la_synchronisation():
            if objet == registre and opcode == 0:  # wl_registry.global
                nom, = struct.unpack_from("=I", corps)
                longueur, = struct.unpack_from("=I", corps, 4)
                interface = corps[8:8 + longueur - 1].decode()
                version, = struct.unpack_from("=I", corps, 8 + longueur + (-longueur % 4))
                globaux[interface] = (nom, version)
        if "org_kde_kwin_fake_input" not in globaux:
            raise RuntimeError("KWin offers no org_kde_kwin_fake_input (KWIN_WAYLAND_NO_PERMISSION_CHECKS=1?)")
        nom, version = globaux["org_kde_kwin_fake_input"]
        if version < VERSION_VOULUE:
            raise RuntimeError("KWin's fake input is at version %d, keys need %d" % (version, VERSION_VOULUE))
        self.entree = self._nouvel_objet()
        self._envoyer(registre, BIND, struct.pack("=I", nom) + chaine("org_kde_kwin_fake_input")
                      + struct.pack("=II", VERSION_VOULUE, self.entree))
        self._envoyer(self.entree, AUTHENTICATE, chaine("verlume tests") + chaine("a player's keys and clicks"))
        list(self._jusqu_a_la_synchronisation())
        bus = dbus.SessionBus()
        self.captures = dbus.Interface(bus.get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2"),
                                       "org.kde.KWin.ScreenShot2")

    def _nouvel_objet(self):
        self.suivant += 1
        return self.suivant - 1

    def _envoyer(self, objet, opcode, arguments=b""):
        self.prise.sendall(struct.pack("=II", objet, (8 + len(arguments)) << 16 | opcode) + arguments)

    def _jusqu_a_la_synchronisation(self):
        """Sends wl_display.sync and yields the events that come before its
        answer; fails on a protocol error."""
        rappel = self._nouvel_objet()
        self._envoyer(1, SYNC, struct.pack("=I", rappel))
        while True:
            while len(self.recu) < 8:
                self._lire()
            objet, entete = struct.unpack_from("=II", self.recu)
            taille = entete >> 16
            while len(self.recu) < taille:
                self._lire()
            corps, self.recu = self.recu[8:taille], self.recu[taille:]
            if objet == 1 and entete & 0xFFFF == 0:  # wl_display.error
                raise RuntimeError("KWin refused a fake-input request: %r" % corps[12:].rstrip(b"\0"))
            if objet == rappel:
                return
            yield objet, entete & 0xFFFF, corps

    def _lire(self):
        octets = self.prise.recv(4096)
        if not octets:
            raise RuntimeError("KWin closed the fake-input connection")
        self.recu += octets

    def _requete(self, opcode, arguments):
        self._envoyer(self.entree, opcode, arguments)
        list(self._jusqu_a_la_synchronisation())

    def appuyer(self, nom, enfonce):
        self._requete(KEYBOARD_KEY, struct.pack("=II", CODES[nom], 1 if enfonce else 0))

    def deplacer(self, x, y):
        self._requete(MOTION_ABSOLUTE, fixe(x / self.echelle) + fixe(y / self.echelle))

    def bouton(self, enfonce):
        self._requete(BUTTON, struct.pack("=II", BOUTON_GAUCHE, 1 if enfonce else 0))

    def photo(self, png):
        """The whole screen in its own pixels, as KWin draws it now, written to `png`."""
        lecture, ecriture = os.pipe()
        with tempfile.TemporaryFile() as brut:
            lecteur = subprocess.Popen(["cat"], stdin=lecture, stdout=brut)
            os.close(lecture)
            try:
                resultats = self.captures.CaptureWorkspace({"native-resolution": True}, dbus.types.UnixFd(ecriture),
                                                           timeout=60)
            finally:
                os.close(ecriture)
            lecteur.wait(60)
            largeur, hauteur, pas = (int(resultats[k]) for k in ("width", "height", "stride"))
            # QImage's 32-bit formats, in memory on a little-endian machine: B, G, R, then A or unused.
            if int(resultats["format"]) not in (4, 5, 6) or pas != largeur * 4:
                raise RuntimeError("KWin's screenshot is of format %s, stride %d" % (resultats["format"], pas))
            brut.seek(0)
            subprocess.run(["convert", "-size", "%dx%d" % (largeur, hauteur), "-depth", "8", "bgra:-",
                            "-alpha", "off", png], stdin=brut, check=True, timeout=60)
        return Photo(png)

    def __enter__(self):
        return self

    def __exit__(self, _type, _erreur, _pile):
        self.prise.close()
        return False
