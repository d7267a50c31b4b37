"""What a GNOME player pays to start the game, against its peers and against
the same game on plain X11, in one interleaved run (bench/mesurer gnome).

Under GNOME Shell (pilotage/sessions: Xwayland on demand, as GDM starts the
shell), each program is started cold through `lanceur`, which reads
CLOCK_MONOTONIC just before its exec; its first frame is the shell's first
`damaged` signal on its first top-level window, which the premiere-image
extension logs with its PID. On the X server of the same run (Xvfb, no window
manager), the first frame is the first X Damage event on the program's
top-level window. The desktop's added memory is the sum of the PSS of every
process of the session (pilotage/processus.py), once the program's window
shows and its memory has settled, minus the same sum before the program
started; on X11 the session is the X server and the program.

Usage: sous_gnome.py ROUNDS OUTPUT_FOLDER LANCEUR GAME X11_DISPLAY X11_RUNTIME_DIR X11_SERVER_PID
Run it in the GNOME Shell session of sessions.sh, started with the extension."""

import os
import re
import select
import signal
import statistics
import subprocess
import sys
import time

# The shared driving modules (pilotage/, the harness's one import root).
racine = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path.insert(0, os.path.join(racine, "pilotage"))
from attente import DELAI, attendre  # noqa: E402
import echec  # noqa: E402
from echec import echouer  # noqa: E402
import processus  # noqa: E402
from bureau_distant import Bureau  # noqa: E402

from Xlib import X, display as affichage_x  # noqa: E402
from Xlib.ext import damage  # noqa: E402

PAIRS = {"gnome-mines": "/usr/games/gnome-mines", "sgt-flip": "/usr/games/sgt-flip"}


echec.sujet = "bench, GNOME Shell"


def origine_ns(pid):
    """CLOCK_MONOTONIC read by lanceur just before it became the program."""
    def lire():
        try:
            with open("/proc/%d/environ" % pid, "rb") as f:
                for variable in f.read().split(b"\0"):
                    if variable.startswith(b"VERLUME_T0_NS="):
                        return int(variable.split(b"=", 1)[1])
        except OSError:
            return None
        return None
    valeur = attendre(lire, pas=0.001)
    if valeur is None:
        echouer("no start time in the environment of process %d" % pid)
    return valeur


def pss_total_ko(pids):
    return sum(processus.pss_ko(pid) for pid in pids)


def rss_ko(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            return int(re.search(r"^VmRSS:\s*(\d+)", f.read(), re.M).group(1))
    except (OSError, AttributeError):
        return 0


def apres_stabilisation(mesurer):
    """The measure once two readings a quarter of a second apart agree within
    0.5 % (a program still mapping its fonts and pictures, a compositor still
    making its textures), 10 s at most; the last reading otherwise."""
    precedente = [mesurer()]

    def stable():
        time.sleep(0.25)
        valeur = mesurer()
        d = abs(valeur - precedente[0]) <= 0.005 * max(valeur, 1)
        precedente[0] = valeur
        return d
    attendre(stable, 10.0, 0)
    return precedente[0]


def finir(programme):
    programme.send_signal(signal.SIGTERM)
    try:
        programme.wait(10)
    except subprocess.TimeoutExpired:
        programme.kill()
        programme.wait()


class SousGnome:
    """Starts programs in the GNOME Shell session and measures them."""

    def __init__(self, lanceur, journal_du_shell, journal):
        self.lanceur, self.journal_du_shell, self.journal = lanceur, journal_du_shell, journal
        self.dossier = os.environ["XDG_RUNTIME_DIR"]

    def session(self):
        return {pid: nom for pid, nom in processus.de_la_session(self.dossier).items() if pid != os.getpid()}

    def premiere_image_us(self, pid):
        motif = re.compile(r"verlume-premiere-image pid=%d us=(\d+)" % pid)

        def chercher():
            with open(self.journal_du_shell, errors="replace") as f:
                trouve = motif.search(f.read())
            return int(trouve.group(1)) if trouve else None
        return attendre(chercher, pas=0.01)

    def mesurer(self, programme):
        avant = self.session()
        pss_avant = apres_stabilisation(lambda: pss_total_ko(avant))
        par_processus = {pid: processus.pss_ko(pid) for pid in avant}
        lance = subprocess.Popen([self.lanceur, programme], stdout=self.journal, stderr=subprocess.STDOUT)
        t0 = origine_ns(lance.pid)
        image = self.premiere_image_us(lance.pid)
        if image is None:
            finir(lance)
            echouer("%s showed no window in 30 s" % programme)
        pss_apres = apres_stabilisation(lambda: pss_total_ko(self.session()))
        apres = self.session()
        croissance = {"%s %d" % (nom, pid): processus.pss_ko(pid) - par_processus.get(pid, 0)
                      for pid, nom in apres.items()}
        mesure = {
            "par_processus_ko": {k: v for k, v in sorted(croissance.items(), key=lambda e: -abs(e[1]))[:4]},
            "premiere_image_ms": (image * 1000 - t0) / 1e6,
            "bureau_ko": pss_apres - pss_avant,
            "rss_ko": rss_ko(lance.pid),
            "xwayland": "Xwayland" in apres.values(),
            "nouveaux": sorted(processus.nouveaux(avant, apres, sauf={lance.pid}).values()),
        }
        finir(lance)
        attendre(lambda: not processus.nouveaux(avant, self.session()))
        return mesure


class SurX11:
    """Starts programs on the X server and takes their first X Damage."""

    def __init__(self, lanceur, ecran, dossier, serveur, journal):
        self.lanceur, self.dossier, self.serveur, self.journal = lanceur, dossier, serveur, journal
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("WAYLAND_DISPLAY", "XAUTHORITY", "XDG_CURRENT_DESKTOP")}
        self.env.update(DISPLAY=ecran, XDG_RUNTIME_DIR=dossier, XDG_SESSION_TYPE="x11")
        self.x = affichage_x.Display(ecran)
        if not self.x.has_extension("DAMAGE"):
            echouer("the X server has no Damage extension")
        self.x.damage_query_version()
        self.x.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.x.sync()
        self.pid_de = self.x.intern_atom("_NET_WM_PID")

    def session(self):
        pids = set(processus.de_la_session(self.dossier)) - {os.getpid()}
        return pids | {self.serveur}

    def pid_de_la_fenetre(self, dessin):
        fenetre = self.x.create_resource_object("window", dessin.id)
        try:
            valeur = fenetre.get_full_property(self.pid_de, X.AnyPropertyType)
        except Exception:  # the window has gone since
            return None
        return int(valeur.value[0]) if valeur else None

    def premiere_image_ns(self, pid, delai=DELAI):
        """The monotonic time of the first Damage on a top-level window of `pid`."""
        fin = time.monotonic() + delai
        while time.monotonic() < fin:
            if not self.x.pending_events():
                select.select([self.x.fileno()], [], [], 0.05)
                continue
            evenement = self.x.next_event()
            if evenement.type == X.CreateNotify:
                evenement.window.damage_create(damage.DamageReportNonEmpty)
                self.x.flush()
            elif evenement.type == self.x.extension_event.DamageNotify:
                moment = time.monotonic_ns()
                if self.pid_de_la_fenetre(evenement.drawable) == pid:
                    return moment
        return None

    def mesurer(self, programme):
        avant = self.session()
        pss_avant = apres_stabilisation(lambda: pss_total_ko(avant))
        lance = subprocess.Popen([self.lanceur, programme], env=self.env, stdout=self.journal,
                                 stderr=subprocess.STDOUT)
        t0 = origine_ns(lance.pid)
        image = self.premiere_image_ns(lance.pid)
        if image is None:
            finir(lance)
            echouer("%s showed nothing on X11 in 30 s" % programme)
        pss_apres = apres_stabilisation(lambda: pss_total_ko(self.session()))
        mesure = {"premiere_image_ms": (image - t0) / 1e6, "bureau_ko": pss_apres - pss_avant,
                  "rss_ko": rss_ko(lance.pid), "xwayland": False, "nouveaux": []}
        finir(lance)
        return mesure


def main():
    tours, sortie, lanceur, jeu, ecran_x11, dossier_x11, serveur_x11 = sys.argv[1:8]
    journal = open(os.path.join(sortie, "gnome-programmes.log"), "ab")
    gnome = SousGnome(lanceur, os.path.join(os.environ["XDG_RUNTIME_DIR"], "gnome-shell.log"), journal)
    x11 = SurX11(lanceur, ecran_x11, dossier_x11, int(serveur_x11), journal)
    lignes = [
        ("the game, GNOME Shell", lambda: gnome.mesurer(jeu)),
        ("the game on X11 (Xvfb)", lambda: x11.mesurer(jeu)),
        ("gnome-mines, GNOME Shell", lambda: gnome.mesurer(PAIRS["gnome-mines"])),
        ("sgt-flip, GNOME Shell", lambda: gnome.mesurer(PAIRS["sgt-flip"])),
    ]
    with Bureau() as bureau:
        if not bureau.quitter_la_vue_d_ensemble():
            echouer("GNOME Shell's overview was not shown at start, or Escape did not leave it")
        # One round first, not counted: libraries and pictures in the page
        # cache, and the session's daemons a program asks for on the bus
        # (the accessibility bus, dconf) running, as they are after a login.
        mesures = {nom: [] for nom, _ in lignes}
        for tour in range(int(tours) + 1):
            for nom, mesurer in lignes:
                mesure = mesurer()
                print("round %d, %s: %s" % (tour, nom, mesure), file=sys.stderr)
                if tour:
                    mesures[nom].append(mesure)
    with open(os.path.join(sortie, "gnome.txt"), "w") as f:
        for nom, _ in lignes:
            for m in mesures[nom]:
                print("%s\t%.1f\t%d\t%d\t%s\t%s" % (nom, m["premiere_image_ms"], m["bureau_ko"], m["rss_ko"],
                                                     m["xwayland"], ",".join(m["nouveaux"])), file=f)
    afficher(mesures, [nom for nom, _ in lignes])


def afficher(mesures, noms):
    x11 = mesures["the game on X11 (Xvfb)"]
    t_x11 = statistics.median(m["premiere_image_ms"] for m in x11)
    b_x11 = statistics.median(m["bureau_ko"] for m in x11)
    print("| program | first frame, median [min–max] (ms) | / X11 | desktop's added memory, median (MiB)"
          " | / X11 | its RSS (MiB) | Xwayland started |")
    print("|---|---|---|---|---|---|---|")
    for nom in noms:
        temps = [m["premiere_image_ms"] for m in mesures[nom]]
        bureau = statistics.median(m["bureau_ko"] for m in mesures[nom])
        print("| %s | %.0f [%.0f–%.0f] | %.2f | %.1f | %.2f | %.1f | %d of %d |" % (
            nom, statistics.median(temps), min(temps), max(temps), statistics.median(temps) / t_x11,
            bureau / 1024, bureau / b_x11, statistics.median(m["rss_ko"] for m in mesures[nom]) / 1024,
            sum(m["xwayland"] for m in mesures[nom]), len(mesures[nom])))
    jeu = statistics.median(m["premiere_image_ms"] for m in mesures["the game, GNOME Shell"])
    memoire = statistics.median(m["bureau_ko"] for m in mesures["the game, GNOME Shell"])
    pairs = [statistics.median(m["premiere_image_ms"] for m in mesures[n]) for n in noms if "GNOME" in n and
             "game" not in n]
    print()
    print("first frame ≤ 1.2 × X11: %s; desktop memory ≤ 1.1 × X11: %s; ahead of both peers: %s; no Xwayland: %s" % (
        "yes" if jeu <= 1.2 * t_x11 else "NO", "yes" if memoire <= 1.1 * b_x11 else "NO",
        "yes" if all(jeu < p for p in pairs) else "NO",
        "yes" if not any(m["xwayland"] for n in noms for m in mesures[n]) else "NO"))


if __name__ == "__main__":
    main()
