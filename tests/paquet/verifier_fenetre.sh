#!/usr/bin/env bash
# Starts the program the .deb holds (made by construire_le_paquet.sh) on an X
# display and checks that its window carries the class the package's
# launcher names in StartupWMClass, so that docks and task bars attach the
# window to the launcher.
# Usage (on an X display of its own, see pilotage/sessions/dans_une_session): verifier_fenetre.sh <package folder> <desktop id>
source "$(dirname "$0")/installations.sh"
dossier="$1" id="$2"
exiger_outils xprop xwininfo dpkg-deb
paquet_construit "$dossier"

preparer_racine
dpkg-deb -x "$paquet" "$racine"
attendue="$(cle_du_lanceur "$racine/usr/share/applications/$id.desktop" StartupWMClass)"

"$racine/usr/games/verlume" &
jeu=$!
trap 'kill "$jeu" 2>/dev/null; rm -rf "$racine"' EXIT

# Qt sets a new window's properties one request after another: a window that
# already carries the game's pid may not carry its class yet. Such a window
# is looked at again on the next round.
classe_de_la_fenetre_du_jeu() {
    local fenetre classe
    for fenetre in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
        xprop -id "$fenetre" _NET_WM_PID 2>/dev/null | grep -q "= $jeu\$" || continue
        classe="$(xprop -id "$fenetre" WM_CLASS 2>/dev/null | sed -n 's/^WM_CLASS(STRING) = //p')"
        [ -n "$classe" ] || continue
        echo "$classe"
        return 0
    done
    return 1
}

# True once the game's window has a class, which it sets in `classe`; fails
# the test at once when the game ends first.
classe_connue() {
    kill -0 "$jeu" 2>/dev/null || echouer "the game stopped while starting"
    classe="$(classe_de_la_fenetre_du_jeu)"
}

attendre_que classe_connue || echouer "no window of the game with a class within 60 s"
echo "WM_CLASS = $classe" >&2
[ "$classe" = "\"verlume\", \"$attendue\"" ] \
    || echouer "WM_CLASS $classe does not match StartupWMClass=$attendue"
echo "window class as expected" >&2
