#!/usr/bin/env bash
# Runs the one-scale checks of tst_echelles on xcb, with the X server's fonts
# set to DPI as a desktop does (Xft.dpi), and no scale factor of our own.
# Usage: a_la_resolution.sh DPI EXPECTED_RATIO TST_ECHELLES   (run in an X session: tests/sessions/dans_une_session x11)
set -u
dpi=$1
ratio=$2
programme=$3
for outil in xrdb xprop; do
    command -v "$outil" >/dev/null || { echo "SKIP: $outil is missing"; exit 77; }
done
echo "Xft.dpi: $dpi" | xrdb -nocpp -merge || { echo "xrdb could not set Xft.dpi"; exit 1; }
xrdb -query | grep -Eqx "Xft.dpi:[[:space:]]*$dpi" || { echo "Xft.dpi is not $dpi"; exit 1; }
env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_ENABLE_HIGHDPI_SCALING \
    QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled: VERLUME_RATIO_ATTENDU="$ratio" \
    "$programme" --a-l-echelle
