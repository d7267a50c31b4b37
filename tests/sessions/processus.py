"""The processes of a session started by sessions.sh, and what they cost.
A process belongs to the session when its environment holds the session's
private XDG_RUNTIME_DIR: everything the compositor, the session bus and the
programs of the session start inherits it (Xwayland, an X settings daemon),
and nothing else on the machine has that folder."""

import os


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
