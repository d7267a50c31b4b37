#!/usr/bin/env bash
# Plays the real program under GNOME's compositor (sous_mutter.py) with
# Debian's python3, -B so that no compiled module is written into the sources.
# Usage: sous_mutter.sh PROGRAM SCENARIO PHOTOS_FOLDER
# Run it in tests/sessions/dans_une_session mutter accessibilite
set -u
source "$(dirname "$0")/../../scripts/outils.sh"
exiger_module_python pyatspi python3-pyatspi
exec "$python_de_debian" -B "$(dirname "$0")/sous_mutter.py" "$@"
