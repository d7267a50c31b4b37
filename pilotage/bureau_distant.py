"""Real input and screenshots through GNOME's compositor, the way a remote
desktop reaches it: keys, pointer moves and clicks go through mutter's
remote-desktop D-Bus API and reach the programs as a player's would, and
screenshots come from the screen cast linked to that session, through
PipeWire. Run it in the session `pilotage/sessions/dans_une_session mutter`
gives (its bus, its PipeWire).

One Bureau holds one remote-desktop session for as long as it lives: mutter
makes the virtual keyboard and pointer of a session on their first event and
drops that event, so the constructor sends harmless ones; start the program
under test after. Use it in a `with` block: the session must be closed before
the test ends (see fermer)."""

import subprocess

import dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

from attente import attendre
from gestes import Gestes
from photo import Photo

BUREAU = "org.gnome.Mutter.RemoteDesktop"
ECRAN = "org.gnome.Mutter.ScreenCast"
MONITEUR = "Meta-0"  # mutter's first virtual monitor

# X keysyms of the keys the tests press; a character stands for its own.
KEYSYMS = {
    "Return": 0xFF0D, "Escape": 0xFF1B, "Tab": 0xFF09, "F1": 0xFFBE,
    "Shift_L": 0xFFE1, "Control_L": 0xFFE3, "Alt_L": 0xFFE9, "Super_L": 0xFFEB,
}
BOUTON_GAUCHE = 0x110  # evdev's BTN_LEFT


class Bureau(Gestes):
    """A remote-desktop session of mutter with the monitor's screen cast."""

    def __init__(self, clavier=True, tactile=False, autres_moniteurs=()):
        """Without `clavier`, no key is ever sent: the seat has no keyboard,
        as on a tablet or a mouse-only desk. With `tactile`, clicks are taps
        on a touch screen and the seat has no pointer. `autres_moniteurs`:
        the other monitors to record, before the session starts."""
        self.tactile = tactile
        DBusGMainLoop(set_as_default=True)
        bus = dbus.SessionBus()
        bureau = dbus.Interface(bus.get_object(BUREAU, "/org/gnome/Mutter/RemoteDesktop"), BUREAU)
        objet = bus.get_object(BUREAU, bureau.CreateSession())
        self.session = dbus.Interface(objet, BUREAU + ".Session")
        identite = objet.Get(BUREAU + ".Session", "SessionId", dbus_interface=dbus.PROPERTIES_IFACE)
        # The pointer's absolute moves are in the coordinates of a stream of
        # this session's screen cast.
        ecran = dbus.Interface(bus.get_object(ECRAN, "/org/gnome/Mutter/ScreenCast"), ECRAN)
        session_ecran = dbus.Interface(
            bus.get_object(ECRAN, ecran.CreateSession({"remote-desktop-session-id": identite})),
            ECRAN + ".Session")
        self.fermee = False
        bus.add_signal_receiver(self._fermee, "Closed", BUREAU + ".Session", BUREAU, objet.object_path)
        self.flux = session_ecran.RecordMonitor(MONITEUR, {"cursor-mode": dbus.UInt32(0)})  # no cursor drawn
        self.noeud = None
        bus.add_signal_receiver(self._flux_ouvert, "PipeWireStreamAdded", ECRAN + ".Stream", ECRAN, self.flux)
        # Other monitors' streams (pilotage/ecrans_mutter.py): mutter opens
        # only those recorded before the session starts.
        self.autres_flux = {}
        for moniteur in autres_moniteurs:
            flux = session_ecran.RecordMonitor(moniteur, {"cursor-mode": dbus.UInt32(0)})
            self.autres_flux[moniteur] = [flux, None]
            bus.add_signal_receiver(lambda noeud, m=moniteur: self.autres_flux[m].__setitem__(1, int(noeud)),
                                    "PipeWireStreamAdded", ECRAN + ".Stream", ECRAN, flux)
        self.session.Start()
        if attendre(lambda: self._evenements() or (self.noeud is not None
                                                   and all(n is not None for _, n in self.autres_flux.values()))) \
                is not True:
            raise RuntimeError("mutter's screen cast gave no PipeWire stream")
        # mutter makes the virtual keyboard and pointer of a session on their
        # first event, which reaches no program: a harmless key, a move to a
        # corner.
        if clavier:
            self.touche("Shift_L")
        if tactile:
            self.cliquer(0, 0)
        else:
            self.deplacer(0, 0)

    def _flux_ouvert(self, noeud):
        self.noeud = int(noeud)

    def _fermee(self):
        self.fermee = True

    @staticmethod
    def _evenements():
        contexte = GLib.MainContext.default()
        while contexte.pending():
            contexte.iteration(False)
        return False

    @staticmethod
    def keysym(nom):
        return KEYSYMS[nom] if nom in KEYSYMS else ord(nom)

    def appuyer(self, nom, enfonce):
        self.session.NotifyKeyboardKeysym(dbus.UInt32(self.keysym(nom)), enfonce)

    def deplacer(self, x, y):
        self.session.NotifyPointerMotionAbsolute(self.flux, float(x), float(y))

    def bouton(self, enfonce):
        self.session.NotifyPointerButton(BOUTON_GAUCHE, enfonce)

    def cliquer(self, x, y, relacher_quand=None):
        """A click (Gestes.cliquer), or on a touch screen a tap: the finger
        leaves the screen once `relacher_quand` holds, when given."""
        if not self.tactile:
            return super().cliquer(x, y, relacher_quand)
        self.session.NotifyTouchDown(self.flux, dbus.UInt32(0), float(x), float(y))
        if relacher_quand is not None and not attendre(relacher_quand):
            raise RuntimeError("the touch of a tap had no effect")
        self.session.NotifyTouchUp(dbus.UInt32(0))

    def glisser(self, depart, arrivee, pas=10, bouger_quand=None):
        """Presses the left button at `depart`, moves the pointer to
        `arrivee` in `pas` steps, and releases it there. Given `bouger_quand`,
        a condition, the pointer moves once it holds (what the press began has
        begun: the compositor's move of a window, say), as a player's hand
        does some time after pressing."""
        self.deplacer(*depart)
        self.bouton(True)
        if bouger_quand is not None and not attendre(bouger_quand):
            self.bouton(False)
            raise RuntimeError("the press of a drag had no effect")
        for i in range(1, pas + 1):
            self.deplacer(depart[0] + (arrivee[0] - depart[0]) * i / pas,
                          depart[1] + (arrivee[1] - depart[1]) * i / pas)
        self.bouton(False)

    def quitter_la_vue_d_ensemble(self):
        """GNOME Shell starts in its Activities overview, which keeps new
        windows behind it and the keys for its search box: Escape leaves it.
        False when the shell never showed it or Escape did not leave it."""
        coquille = dbus.SessionBus().get_object("org.gnome.Shell", "/org/gnome/Shell")

        def ouverte():
            return bool(coquille.Get("org.gnome.Shell", "OverviewActive", dbus_interface=dbus.PROPERTIES_IFACE))
        if not attendre(ouverte):
            return False
        self.touche("Escape")
        return attendre(lambda: not ouverte())

    def photo(self, png):
        """The whole monitor as the compositor shows it now, written to `png`."""
        subprocess.run(["gst-launch-1.0", "-q", "pipewiresrc", "path=%d" % self.noeud, "num-buffers=1",
                        "!", "videoconvert", "!", "pngenc", "!", "filesink", "location=" + png],
                       check=True, stdout=subprocess.DEVNULL, timeout=60)
        return Photo(png)

    def __enter__(self):
        return self

    def __exit__(self, _type, _erreur, _pile):
        self.fermer()
        return False

    def fermer(self):
        """Stops the session and waits for mutter's Closed signal of it, by
        which mutter has also closed the screen cast linked to it. mutter 43
        spins for ever on SIGTERM while such a pair is open: left to mutter's
        noticing that this process has gone, the end of the pair may come
        after the sessions' SIGTERM on a busy machine, and the test then waits
        for mutter until its timeout."""
        self.session.Stop()
        if not attendre(lambda: self._evenements() or self.fermee):
            raise RuntimeError("mutter did not close the remote-desktop session")
