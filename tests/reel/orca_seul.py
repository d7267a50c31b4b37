"""Runs Debian's Orca for one test: what /usr/bin/orca does with
--debug-file FILE and -u PREFS, without its check for other Orca processes.
That check kills every Orca of the user (--replace) or refuses to start
beside one, and other sessions on this machine run their own at the same
time. Each Orca here lives on the private buses of its own test session.
Usage: orca_seul.py PREFS_DIR DEBUG_FILE"""

import os
import sys

from gi.repository import GLib
from orca import debug

dossier_des_reglages, fichier_de_trace = sys.argv[1:3]
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
# Line by line: the test reads the file while Orca writes it.
debug.debugFile = open(fichier_de_trace, "w", buffering=1)

from orca import orca  # noqa: E402  (after the debug file, as /usr/bin/orca does)
from orca import settings_manager  # noqa: E402

if "DISPLAY" not in os.environ and hasattr(orca, "_storeXmodmap"):
    # Orca 43 keeps the keyboard's X keymap with xkbcomp on $DISPLAY, to turn
    # a key into its own modifier, and expects an X server even on Wayland. A
    # compositor of tests without one, and without a seat, gives it no key
    # anyway: leave the keymap alone. Everything it hears and says is the same.
    orca._storeXmodmap = orca._restoreXmodmap = orca._createOrcaXmodmap = lambda *_: None

# Python runs a signal's handler only between steps of its own, and Orca may
# wait in GLib's loop with nothing to do for as long as the test lasts: a
# light timer lets it end as soon as the test sends it SIGTERM.
GLib.timeout_add(200, lambda: True)

# Orca 48 (Debian 13) names its settings manager's calls in snake case;
# Orca 43 (Debian 12) hands the manager out from orca.orca.
if hasattr(settings_manager, "get_manager"):
    reglages = settings_manager.get_manager()
    reglages.activate(dossier_des_reglages, {})
    sys.path.insert(0, reglages.get_prefs_dir())
else:
    reglages = orca.getSettingsManager()
    reglages.activate(dossier_des_reglages, {})
    sys.path.insert(0, reglages.getPrefsDir())
sys.exit(orca.main())
