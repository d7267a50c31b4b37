"""A stand-in for systemd's user manager on the session bus, for GNOME Shell
where none runs: the shell asks it to start the X11 services' target before
it lets the first X client in (Xwayland started on demand), and waits for the
job to end. What the real target starts there, the X settings daemon on the
managed display, this starts too; every other unit is answered as done and
left alone.
Usage: gestionnaire_utilisateur.py MUTTER_LOG
MUTTER_LOG is the shell's output, where mutter names its X display. On
SIGTERM it ends what it started, by PID, then itself."""

import os
import re
import signal
import subprocess
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NOM = "org.freedesktop.systemd1"
GESTIONNAIRE = NOM + ".Manager"
CHEMIN = "/org/freedesktop/systemd1"
SERVICES_X11 = "gnome-session-x11-services-ready.target"


class Gestionnaire(dbus.service.Object):
    def __init__(self, bus, journal):
        super().__init__(bus, CHEMIN)
        self.journal, self.travaux, self.lances = journal, 0, []

    def ecran_x(self):
        with open(self.journal, errors="replace") as f:
            numeros = re.findall(r"Using public X11 display :(\d+),", f.read())
        if not numeros:
            raise dbus.exceptions.DBusException("mutter names no X display yet", name=NOM + ".Error")
        return ":" + numeros[-1]

    def services_x11(self):
        """gsd-xsettings on the X display mutter manages, as GNOME's target
        starts it, with mutter's X authority."""
        environnement = dict(os.environ, DISPLAY=self.ecran_x(), GDK_BACKEND="x11")
        autorisations = [n for n in os.listdir(os.environ["XDG_RUNTIME_DIR"]) if n.startswith(".mutter-Xwaylandauth.")]
        if autorisations:
            environnement["XAUTHORITY"] = os.path.join(os.environ["XDG_RUNTIME_DIR"], autorisations[0])
        self.lances.append(subprocess.Popen(["/usr/libexec/gsd-xsettings"], env=environnement,
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))

    def arreter(self, boucle):
        for lance in self.lances:
            lance.terminate()
        for lance in self.lances:
            lance.wait()
        boucle.quit()
        return False

    @dbus.service.method(GESTIONNAIRE, in_signature="ss", out_signature="o")
    def StartUnit(self, unite, _mode):
        if unite == SERVICES_X11:
            self.services_x11()
        return self.travail_fini(unite)

    @dbus.service.method(GESTIONNAIRE, in_signature="ss", out_signature="o")
    def StopUnit(self, unite, _mode):
        return self.travail_fini(unite)

    def travail_fini(self, unite):
        """A job path for the caller, its end announced once the reply is out."""
        self.travaux += 1
        travail = dbus.ObjectPath("%s/job/%d" % (CHEMIN, self.travaux))
        GLib.idle_add(self.JobRemoved, dbus.UInt32(self.travaux), travail, unite, "done")
        return travail

    @dbus.service.signal(GESTIONNAIRE, signature="uoss")
    def JobRemoved(self, _id, _travail, _unite, _resultat):
        return False  # once, from idle_add


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    nom = dbus.service.BusName(NOM, bus, do_not_queue=True)
    gestionnaire = Gestionnaire(bus, sys.argv[1])
    boucle = GLib.MainLoop()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, gestionnaire.arreter, boucle)
    boucle.run()
    del nom


if __name__ == "__main__":
    main()
