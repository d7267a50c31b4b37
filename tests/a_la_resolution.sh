#!/usr/bin/env bash
# Runs the one-scale checks of tst_echelles on xcb, in an X session whose
# fonts are set to a resolution as a desktop sets them (dans_une_session x11
# dpi DPI), with no scale factor of our own.
# Usage: a_la_resolution.sh EXPECTED_RATIO TST_ECHELLES
set -u
ratio=$1
programme=$2
exec env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_ENABLE_HIGHDPI_SCALING \
    QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled: VERLUME_RATIO_ATTENDU="$ratio" \
    "$programme" --a-l-echelle
