#!/usr/bin/env bash
# Runs one of this folder's Python scenarios with Debian's python3, the
# shared driving modules (pilotage/, the one import root of the harness) on
# its path; -B so that no compiled module is written into the sources.
# Usage: scenario.sh SCRIPT ARGUMENT...
#   scenario.sh sous_mutter.py PROGRAM SCENARIO PHOTOS_FOLDER   in dans_une_session mutter accessibilite
#   scenario.sh sous_sway.py PROGRAM                            in dans_une_session sway bus accessibilite
#   scenario.sh lecteur_d_ecran.py PROGRAM                      in dans_une_session x11 bus accessibilite
set -u
ici=$(cd "$(dirname "$0")" && pwd)
source "$ici/../../pilotage/commun.sh"
exiger_module_python pyatspi python3-pyatspi
script=$1
shift
export PYTHONPATH=$ici/../../pilotage${PYTHONPATH:+:$PYTHONPATH}
exec "$python_de_debian" -B "$ici/$script" "$@"
