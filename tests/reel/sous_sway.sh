#!/usr/bin/env bash
# Plays the real program under sway (sous_sway.py) with Debian's python3, -B
# so that no compiled module is written into the sources.
# Usage: sous_sway.sh PROGRAM
# Run it in tests/sessions/dans_une_session sway bus accessibilite
set -u
source "$(dirname "$0")/../../scripts/outils.sh"
exiger_module_python pyatspi python3-pyatspi
exec "$python_de_debian" -B "$(dirname "$0")/sous_sway.py" "$@"
