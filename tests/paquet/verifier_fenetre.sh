#!/usr/bin/env bash
# Starts the installed program on an X display and checks that its window
# carries the class the launcher names in StartupWMClass, so that docks and
# task bars attach the window to the launcher.
# Usage (on an X display of its own, see tests/sessions/dans_une_session): verifier_fenetre.sh <build directory> <desktop id> <program dir>
source "$(dirname "$0")/outils.sh"
construction="$1" id="$2" dossier_programme="$3"
exiger_outils xprop xwininfo

preparer_racine
installer_dans "$construction" "$racine"
attendue="$(cle_du_lanceur "$racine/usr/share/applications/$id.desktop" StartupWMClass)"

"$racine/usr/$dossier_programme/verlume" &
jeu=$!
trap 'kill "$jeu" 2>/dev/null; rm -rf "$racine"' EXIT

classe_de_la_fenetre_du_jeu() {
    local fenetre
    for fenetre in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
        xprop -id "$fenetre" _NET_WM_PID 2>/dev/null | grep -q "= $jeu\$" || continue
        xprop -id "$fenetre" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = //p'
        return 0
    done
    return 1
}

for _ in $(seq 100); do
    kill -0 "$jeu" 2>/dev/null || echouer "le jeu s'est arrêté au démarrage"
    if classe="$(classe_de_la_fenetre_du_jeu)"; then
        echo "WM_CLASS = $classe"
        [ "$classe" = "\"verlume\", \"$attendue\"" ] \
            || echouer "WM_CLASS $classe ne correspond pas à StartupWMClass=$attendue"
        echo "classe de fenêtre conforme"
        exit 0
    fi
    sleep 0.2
done
echouer "aucune fenêtre du jeu en 20 s"
