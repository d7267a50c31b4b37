#!/usr/bin/env bash
# Plays a whole game under Debian's Orca screen reader and checks what it
# says (partie_avec_orca.py). Orca runs with no speech server: each phrase it
# would say is written to its debug file. It has a home, settings and runtime
# folder of its own, and a memory-only settings store: nothing of the
# machine's is read or written.
# Usage: partie_avec_orca.sh PROGRAM x11|mutter|wayland
# Run it in a session with a bus and the accessibility bus, e.g.
#   pilotage/sessions/dans_une_session x11 openbox bus accessibilite -- partie_avec_orca.sh PROGRAM x11
#   pilotage/sessions/dans_une_session mutter xwayland echelle 2 accessibilite -- partie_avec_orca.sh PROGRAM mutter
#   pilotage/sessions/dans_une_session x11 wayland bus accessibilite -- partie_avec_orca.sh PROGRAM wayland
set -u
programme=$1
mode=$2
ici=$(cd "$(dirname "$0")" && pwd)
source "$ici/../../pilotage/commun.sh"
# Debian's python3 runs the scripts, with -B, so that no compiled module is
# written into the sources.
python=$python_de_debian

exiger_outils orca
[ "$mode" = x11 ] && exiger_outils xdotool xlogo
exiger_module_python pyatspi python3-pyatspi
exiger_module_python orca orca

dossier=$(mktemp -d "${TMPDIR:-/tmp}/verlume-orca.XXXXXX")
orca=
finir() {
    [ -z "$orca" ] || finir_le_processus "$orca" Orca
    rm -rf "$dossier"
}
trap finir EXIT

export HOME=$dossier/maison
export XDG_CONFIG_HOME=$dossier/configuration XDG_DATA_HOME=$dossier/donnees
export XDG_CACHE_HOME=$dossier/cache XDG_STATE_HOME=$dossier/etat
# The Wayland session's runtime folder is already its own, and holds the
# compositor's socket.
[ -n "${WAYLAND_DISPLAY:-}" ] || export XDG_RUNTIME_DIR=$dossier/execution
export GSETTINGS_BACKEND=memory
# No speech server: speech-dispatcher, when installed, is neither reached nor started.
export SPEECHD_ADDRESS=unix_socket:$dossier/sans-synthese SPEECHD_CMD=/bin/false
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$dossier/orca"
[ -n "${WAYLAND_DISPLAY:-}" ] || { mkdir -p "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"; }

# Under the seatless compositor the X display is Orca's alone: the game
# stays on Wayland, with none. Orca 43 needs none; Orca 48 takes its keyboard
# from libatspi 2.56, whose key device, beside a compositor that offers
# screen readers none of its own (GNOME's does, weston and sway do not),
# opens the X display: with none it dereferences the missing display
# (XkbKeysymToModifiers in atspi_device_legacy_init) and Orca dies at start.
affichage_d_orca=
if [ "$mode" = wayland ]; then
    [ "$("$python" -B -c 'from orca import orca_platform; print(orca_platform.version.split(".")[0])')" -ge 48 ] \
        && affichage_d_orca=${DISPLAY:?Orca 48 needs an X display beside the seatless compositor}
    unset DISPLAY
fi

trace=$dossier/orca.trace
${affichage_d_orca:+env DISPLAY="$affichage_d_orca"} "$python" -B "$ici/orca_seul.py" "$dossier/orca" "$trace" \
    >"$dossier/orca.sortie" 2>&1 &
orca=$!
# Orca listens to the accessibility bus once it says it starts its registry
# (Orca 43), its AT-SPI event loop (Orca 48).
debut=$EPOCHREALTIME
ecoute() {
    kill -0 "$orca" 2>/dev/null \
        && grep -qF -e 'ORCA: Starting ATSPI registry.' -e 'ORCA: Starting Atspi main event loop' "$trace" 2>/dev/null
}
if ! attendre_que --pendant 60 ecoute; then
    cat "$dossier/orca.sortie" >&2
    kill -0 "$orca" 2>/dev/null && echouer "Orca did not start in 60 s" || echouer "Orca stopped at start"
fi
echo "Orca listens $(awk -v debut="$debut" -v fin="$EPOCHREALTIME" 'BEGIN { printf "%.1f", fin - debut }') s after its start" >&2

"$ici/scenario.sh" partie_avec_orca.py "$mode" "$trace" "$programme"
statut=$?
[ "$statut" -eq 0 ] || { echo "Orca's output:" >&2; cat "$dossier/orca.sortie" >&2; }
exit "$statut"
