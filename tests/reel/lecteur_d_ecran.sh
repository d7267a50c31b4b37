#!/usr/bin/env bash
# Starts the game on a session bus of its own with the accessibility bridge on,
# then reads and plays it as a screen reader would (lecteur_d_ecran.py).
# Usage: lecteur_d_ecran.sh PROGRAM   (run in a session with x11, bus and accessibilite)
# Reports a skip (77) where the accessibility bus cannot be had.
set -u
programme=$1
ici=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3   # Debian's, where python3-pyatspi lives

command -v dbus-run-session >/dev/null || { echo "SKIP: dbus-run-session is missing"; exit 77; }
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "SKIP: at-spi2-core is missing"; exit 77; }
"$python" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is missing"; exit 77; }

if [ -z "${VERLUME_BUS_PROPRE:-}" ]; then
    VERLUME_BUS_PROPRE=1 exec dbus-run-session -- "$0" "$@"
fi

dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 || { echo "SKIP: the accessibility bus does not start"; exit 77; }

journal=$(mktemp)
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$programme" >"$journal" 2>&1 &
jeu=$!
trap 'kill "$jeu" 2>/dev/null; rm -f "$journal"' EXIT

"$python" "$ici/lecteur_d_ecran.py"
statut=$?
[ "$statut" -eq 0 ] || cat "$journal"
exit "$statut"
