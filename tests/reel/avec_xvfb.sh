#!/usr/bin/env bash
# Runs a command in an X server of its own; reports a skip (77) when Xvfb
# is not installed. The server picks a free display number itself
# (-displayfd), so parallel runs never share one.
set -u
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is missing"; exit 77; }
numero=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numero" 2>/dev/null &
serveur=$!
trap 'kill "$serveur" 2>/dev/null; rm -f "$numero"' EXIT
for _ in $(seq 100); do
    [ -s "$numero" ] && break
    sleep 0.1
done
[ -s "$numero" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -1 "$numero")"
"$@"
