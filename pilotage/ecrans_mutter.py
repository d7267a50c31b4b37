"""Two screens under mutter, as a laptop at scale 2 beside an external screen
at scale 1: mutter's two virtual monitors (pilotage/sessions/sessions.sh,
demarrer_mutter deux-ecrans) laid out and scaled through its DisplayConfig
D-Bus API, as GNOME's settings do; a screen turned off the same way; and a
remote-desktop session (bureau_distant.Bureau) that sees both, each through
a screen cast of its own."""

import dbus
from dbus.mainloop.glib import DBusGMainLoop

from attente import attendre
from bureau_distant import Bureau

CONFIGURATION = "org.gnome.Mutter.DisplayConfig"
TEMPORAIRE = 1  # ApplyMonitorsConfig's method: applied now, not kept
# The external screen at scale 1, 1280x800; the laptop's at scale 2, 2560x1600
# pixels, right of it. In mutter's physical layout a monitor takes its pixels.
EXTERNE, PORTABLE = "Meta-0", "Meta-1"  # EXTERNE is bureau_distant.MONITEUR


def configuration():
    # The session bus's shared connection is made here first: with the main
    # loop the remote-desktop session then needs for its signals.
    DBusGMainLoop(set_as_default=True)
    return dbus.Interface(dbus.SessionBus().get_object(CONFIGURATION, "/org/gnome/Mutter/DisplayConfig"),
                          CONFIGURATION)


def etat():
    """{connector: (x, y, scale)} of the monitors mutter shows now, and the state's serial."""
    serie, _moniteurs, logiques, _proprietes = configuration().GetCurrentState()
    return int(serie), {str(m[0]): (int(l[0]), int(l[1]), float(l[2])) for l in logiques for m in l[5]}


def modes():
    """{connector: its current mode's id}."""
    _serie, moniteurs, _logiques, _proprietes = configuration().GetCurrentState()
    return {str(m[0][0]): next(str(mode[0]) for mode in m[1] if mode[6].get("is-current")) for m in moniteurs}


def appliquer(voulu):
    """Lays the monitors out as `voulu` says ({connector: (x, y, scale)}, the
    first one primary; a connector left out is turned off) and waits for
    mutter to show them so."""
    serie, _ = etat()
    identifiants = modes()
    logiques = [dbus.Struct((dbus.Int32(x), dbus.Int32(y), dbus.Double(echelle), dbus.UInt32(0), i == 0,
                             [dbus.Struct((connecteur, identifiants[connecteur], dbus.Dictionary({}, signature="sv")))]))
                for i, (connecteur, (x, y, echelle)) in enumerate(voulu.items())]
    configuration().ApplyMonitorsConfig(dbus.UInt32(serie), dbus.UInt32(TEMPORAIRE), logiques,
                                        dbus.Dictionary({}, signature="sv"))
    if not attendre(lambda: etat()[1] == voulu, 30.0):
        raise RuntimeError("mutter shows the monitors as %s, wanted %s" % (etat()[1], voulu))


def deux_echelles():
    appliquer({EXTERNE: (0, 0, 1.0), PORTABLE: (1280, 0, 2.0)})


class DeuxEcrans(Bureau):
    """A remote-desktop session with a screen cast of each monitor: photos
    and pointer moves go to the screen `ecran` names (EXTERNE at first)."""

    def __init__(self):
        super().__init__(autres_moniteurs=(PORTABLE,))
        self.flux_de = {EXTERNE: (self.flux, self.noeud), PORTABLE: tuple(self.autres_flux[PORTABLE])}
        self.ecran = EXTERNE

    def voir(self, connecteur):
        """From now on, photos and pointer moves on that monitor."""
        self.ecran = connecteur
        self.flux, self.noeud = self.flux_de[connecteur]
