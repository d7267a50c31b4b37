#!/usr/bin/env bash
# Runs a command on the current X display under the openbox window manager,
# once openbox manages windows; run it inside avec_xvfb.sh.
set -u
command -v openbox >/dev/null || { echo "SKIP: openbox is missing"; exit 77; }
openbox --sm-disable >/dev/null 2>&1 &
gestionnaire=$!
trap 'kill "$gestionnaire" 2>/dev/null' EXIT
for _ in $(seq 50); do
    # The check window comes first; the window list once openbox manages.
    xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
"$@"
