"""The windows of an X display, through xdotool: found by title, and made
active through the window manager (activer_fenetre, which the shell
scenarios run too)."""

import os
import re
import subprocess

from accessible import echouer

ACTIVER_FENETRE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "activer_fenetre")


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], check=True, capture_output=True, text=True).stdout.split()


def fenetres_nommees(titre):
    try:
        return xdotool("search", "--onlyvisible", "--name", "^%s$" % re.escape(titre))
    except subprocess.CalledProcessError:
        return []  # xdotool fails when it finds nothing


def activer(fenetre):
    """Asks the window manager to activate the window, and waits until it is."""
    fait = subprocess.run([ACTIVER_FENETRE, fenetre], capture_output=True, text=True)
    if fait.returncode:
        echouer(fait.stderr.strip().removeprefix("FAILED: ") or "window %s was not made active" % fenetre)
