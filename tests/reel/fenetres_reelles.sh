#!/usr/bin/env bash
# Scenarios of the real program in a real X server with a window manager,
# played as a player would (pilotage/sous_x11.sh).
# Usage: fenetres_reelles.sh PROGRAM SCENARIO
# Run it in an X session with a window manager: pilotage/sessions/dans_une_session x11 openbox
set -uo pipefail

programme=$1
scenario=$2
ici=$(cd "$(dirname "$0")" && pwd)
source "$ici/../../pilotage/commun.sh"
exiger_outils xdpyinfo import
sujet_de_l_echec=$scenario
source "$ici/../../pilotage/sous_x11.sh"

# The colour at a point of the board, in board coordinates.
couleur() {
    import -window root -crop "1x1+$((X + $1))+$((Y + barre + $2))" -depth 8 txt:- \
        | tail -1 | grep -o '#[0-9A-F]\{6\}' | head -1
}

orange='#FF6600'
barre_orange() { [ "$(couleur "$1" "$2")" = "$orange" ]; }

# Centres of a few level bars, in the window's coordinates below the menu bar.
barre_1_du_2=${CENTRE_DE_LA_BARRE[Image9]}
barre_3_du_1=${CENTRE_DE_LA_BARRE[Image6]}
barre_1_du_3=${CENTRE_DE_LA_BARRE[Image17]}

# Starts the game with its help window open (F1); sets `aide`.
demarrer_avec_l_aide() {
    demarrer_jeu
    xdotool key F1
    attendre_fenetre '^laide$'
    aide=$trouvee
    attendre_cadre "$aide"
}

# True when the board's frame is centred on the screen (within a pixel).
plateau_centre() {
    local g h b d ecran cx cy
    geometrie
    read -r g h b d < <(extents "$fenetre")
    ecran=$(xdpyinfo | awk '/dimensions:/ {print $2}')
    cx=$(( X - g + (WIDTH + g + h) / 2 - ${ecran%x*} / 2 ))
    cy=$(( Y - b + (HEIGHT + b + d) / 2 - ${ecran#*x} / 2 ))
    (( cx >= -1 && cx <= 1 && cy >= -1 && cy <= 1 ))
}

# The outer size of the help window, frame included.
taille_exterieure_de_l_aide() {
    local g h b d
    mesurer "$aide"
    read -r g h b d < <(extents "$aide")
    echo "$((WIDTH + g + h))x$((HEIGHT + b + d))"
}
aide_a_460x540() { [ "$(taille_exterieure_de_l_aide)" = 460x540 ]; }
barre_vide() { ! barre_orange "$@"; }
# True while process $1 is stopped (state T in /proc).
arrete() { [ "$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1)" = T ]; }
# The line the game prints while a live X server keeps it waiting.
attente_du_serveur="^verlume : .* ne répond pas encore, le jeu l'attend\.\$"

minimisee() { xprop -id "$1" WM_STATE | grep -q 'Iconic'; }

case "$scenario" in
coups)
    demarrer_jeu
    attendre_cadre "$fenetre"
    attendre_que plateau_centre || echouer "the board is not centred on the screen"
    # Sizeable, with a close box but neither minimise nor maximise (Motif hints).
    fonctions=$(xprop -id "$fenetre" _MOTIF_WM_HINTS | grep -o '0x[0-9a-f]*' | sed -n 2p)
    (( (fonctions & 0x18) == 0 && (fonctions & 0x20) != 0 )) || echouer "window functions $fonctions"
    attendre_que barre_orange $barre_1_du_3 || echouer "jar 3 should start full"
    barre_orange $barre_1_du_2 && echouer "jar 2 should start empty"
    # A real click on "<==le 3 vers le 2": 5 0 3 gives 5 3 0.
    cliquer_le_bouton le3versle2
    attendre_que barre_orange $barre_1_du_2 || echouer "jar 2 should hold 3 after 3>2"
    barre_vide $barre_1_du_3 || echouer "jar 3 should be empty after 3>2"
    # Real keys: Tab wraps to "1er vers le 3ème", Return plays it: 5 3 0 gives 2 3 3.
    xdotool key Tab Return
    attendre_que barre_orange $barre_1_du_3 || echouer "jar 3 should be full after 1>3"
    barre_vide $barre_3_du_1 || echouer "jar 1 should hold 2 after 1>3"
    wmctrl -c verlume
    finir_normalement
    ;;
cadre-de-l-aide)
    demarrer_avec_l_aide
    attendre_que aide_a_460x540 || echouer "help window outer size $(taille_exterieure_de_l_aide)"
    xdotool key q
    finir_normalement
    ;;
fermer-avec-l-aide-ouverte)
    demarrer_avec_l_aide
    wmctrl -c verlume
    finir_normalement
    ;;
q-dans-l-aide)
    demarrer_avec_l_aide
    activer "$aide"
    xdotool type --delay 50 'Q'   # Shift+Q types a letter and does not quit
    # A check that nothing happens: no event to wait for, only a while.
    sleep 0.3
    kill -0 "$pid" 2>/dev/null || echouer "Shift+Q ended the program"
    xdotool type --delay 50 'q'
    finir_normalement
    ;;
aide-minimisee)
    demarrer_avec_l_aide
    xdotool windowminimize --sync "$aide"
    attendre_que minimisee "$aide" || echouer "the help window did not minimise"
    activer "$fenetre"
    xdotool key F1
    # A check that nothing happens: no event to wait for, only a while.
    sleep 0.5
    minimisee "$aide" || echouer "F1 brought the minimised help window back"
    xdotool key q
    finir_normalement
    ;;
serveur-x-arrete-3-s)
    # The session's X server stopped (SIGSTOP) as the game starts and let go
    # on 3 s later: slow, not gone. The game, left to choose its platform,
    # opens on X11 as usual, framed by the window manager, and prints nothing
    # but what it waits for.
    serveur=${SESSIONS_PID_X11:?the session names no X server of its own}
    kill -STOP "$serveur"
    # Never leave the session's server stopped, whatever ends the script.
    trap 'kill -CONT "$serveur" 2>/dev/null; finir' EXIT
    attendre_que arrete "$serveur" || echouer "the X server ($serveur) is not stopped after SIGSTOP"
    env -u QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS=disabled: "$programme" >"$journal" 2>&1 &
    pid=$!
    # The stop's length is what the test is about: the one wait that is a
    # length of time; the server must stay stopped all along.
    reprise=$(( ${EPOCHREALTIME/./} + 3000000 ))
    while (( ${EPOCHREALTIME/./} < reprise )); do
        arrete "$serveur" || echouer "the X server went on before its 3 s"
        sleep 0.05
    done
    arrete "$serveur" || echouer "the X server is not stopped at the end of its 3 s"
    kill -CONT "$serveur"
    attendre_fenetre '^verlume$'
    fenetre=$trouvee
    attendre_cadre "$fenetre"
    grep -q '/libqxcb\.so' "/proc/$pid/maps" || echouer "the game did not open on X11"
    autres=$(grep -v "$attente_du_serveur" "$journal" | grep -c .)
    (( autres == 0 )) || echouer "the game printed more than what it waits for"
    wmctrl -c verlume
    finir_normalement
    ;;
sans-affichage)
    sortie=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$programme" 2>&1)
    statut=$?
    [ "$statut" -eq 1 ] || echouer "exit status $statut, expected 1"
    [ "$(printf '%s\n' "$sortie" | wc -l)" -eq 1 ] || echouer "more than one line: $sortie"
    grep -q "impossible d'ouvrir l'affichage" <<<"$sortie" || echouer "unclear message: $sortie"
    ;;
*)
    echouer "unknown scenario"
    ;;
esac
echo "OK ($scenario)" >&2
