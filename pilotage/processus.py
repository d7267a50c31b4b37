"""The processes of a session started by sessions.sh, and what they cost.
A process belongs to the session when its environment holds the session's
private XDG_RUNTIME_DIR: everything the compositor, the session bus and the
programs of the session start inherits it (Xwayland, an X settings daemon),
and nothing else on the machine has that folder."""

import os
import signal
import time

from attente import attendre


def de_la_session(dossier=None):
    """{pid: command name} of every process of the session whose runtime
    folder is `dossier` (this process's own by default)."""
    marque = b"XDG_RUNTIME_DIR=" + os.fsencode(dossier or os.environ["XDG_RUNTIME_DIR"])
    trouves = {}
    for nom in os.listdir("/proc"):
        if not nom.isdigit():
            continue
        try:
            with open("/proc/%s/environ" % nom, "rb") as f:
                if marque not in f.read().split(b"\0"):
                    continue
            with open("/proc/%s/comm" % nom) as f:
                trouves[int(nom)] = f.read().strip()
        except OSError:
            pass  # gone since, or not ours to read
    return trouves


def nouveaux(avant, apres, sauf=()):
    """The processes of `apres` that were not in `avant`, but those of `sauf`."""
    return {pid: nom for pid, nom in apres.items() if pid not in avant and pid not in sauf}


def pss_ko(pid):
    """The process's proportional set size (kB), or 0 once it has gone."""
    try:
        with open("/proc/%d/smaps_rollup" % pid) as f:
            for ligne in f:
                if ligne.startswith("Pss:"):
                    return int(ligne.split()[1])
    except OSError:
        pass
    return 0


def descendants(pid):
    """The processes started by `pid`, and by them, and so on."""
    enfants = {}
    for nom in os.listdir("/proc"):
        if nom.isdigit():
            try:
                with open("/proc/%s/stat" % nom) as f:
                    # The parent's PID is the second field after the name,
                    # which closes with the line's last ')'.
                    enfants.setdefault(int(f.read().rsplit(")", 1)[1].split()[1]), []).append(int(nom))
            except (OSError, IndexError, ValueError):
                pass
    trouves, a_voir = [], [pid]
    while a_voir:
        for enfant in enfants.get(a_voir.pop(), []):
            trouves.append(enfant)
            a_voir.append(enfant)
    return trouves


def etat(pid):
    """The process's state letter from /proc (R, S, T for stopped, Z...),
    or None once it has gone."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0]
    except (OSError, IndexError):
        return None


class Arret:
    """A process stopped (SIGSTOP) as a `with` block begins, and always let
    go on (SIGCONT) as it ends, so that a failure never leaves the session's
    server frozen; `jusqu_a` holds it stopped up to a moment of the clock."""

    def __init__(self, pid, nom, echouer):
        self.pid, self.nom, self.echouer = pid, nom, echouer

    def __enter__(self):
        os.kill(self.pid, signal.SIGSTOP)
        # The signal is sent; the process is stopped once the kernel says so.
        if not attendre(lambda: etat(self.pid) == "T", pas=0.01):
            os.kill(self.pid, signal.SIGCONT)
            self.echouer("%s (%d) is in state %s after SIGSTOP" % (self.nom, self.pid, etat(self.pid)))
        return self

    def jusqu_a(self, moment):
        """Keeps the process stopped until the clock reads `moment` (a
        time.monotonic()), checking that nothing lets it go on before; then
        lets it go on. The stop's length is what the test is about: this is
        the one wait that is a length of time."""
        while time.monotonic() < moment:
            if etat(self.pid) != "T":
                self.echouer("%s (%d) went on before its time: state %s" % (self.nom, self.pid, etat(self.pid)))
            time.sleep(min(0.05, max(0, moment - time.monotonic())))
        if etat(self.pid) != "T":
            self.echouer("%s (%d) is in state %s at the end of its stop" % (self.nom, self.pid, etat(self.pid)))
        self.__exit__()

    def __exit__(self, *_):
        os.kill(self.pid, signal.SIGCONT)
        return False
