#!/usr/bin/env bash
# Starts the game with the accessibility bridge on, then reads and plays it as
# a screen reader would (lecteur_d_ecran.py).
# Usage: lecteur_d_ecran.sh PROGRAM
# Run it in a session with its own bus and accessibility bus:
#   tests/sessions/dans_une_session x11 bus accessibilite -- lecteur_d_ecran.sh PROGRAM
set -u
source "$(dirname "$0")/../../scripts/outils.sh"
exiger_module_python pyatspi python3-pyatspi
# -B: the test writes no compiled module into the sources.
exec "$python_de_debian" -B "$(dirname "$0")/lecteur_d_ecran.py" "$1"
