#!/usr/bin/env bash
# Plays the real program in a real X server with a window manager, as a
# player would: real clicks, real keys, real window frames.
# Usage: fenetres_reelles.sh PROGRAM SCENARIO
# Run it in an X session with a window manager: pilotage/sessions/dans_une_session x11 openbox
set -uo pipefail

programme=$1
scenario=$2
ici=$(cd "$(dirname "$0")" && pwd)
source "$ici/../../pilotage/commun.sh"
exiger_outils xdotool wmctrl xprop xwininfo xdpyinfo import
sujet_de_l_echec=$scenario
journal=$(mktemp)
pid=
# A failed scenario shows what the game printed.
finir() {
    local statut=$?
    if [ "$statut" -ne 0 ] && [ "$statut" -ne "$SAUTER" ]; then
        cat "$journal" >&2 2>/dev/null
    fi
    rm -f "$journal"
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
}
trap finir EXIT
source "$ici/../../pilotage/lire_le_plateau.sh"

demarrer_jeu() {
    QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled: "$programme" >"$journal" 2>&1 &
    pid=$!
    attendre_fenetre '^verlume$'
    fenetre=$trouvee
    activer "$fenetre"
}

activer() { "$ici/../../pilotage/activer_fenetre" "$1" || echouer "window $1 was not made active"; }

# Waits until the window manager has framed a window and holds its frame still.
attendre_cadre() {
    cadre_precedent=
    attendre_que cadre_immobile "$1" || echouer "window $1 was never framed"
}
# True when the window's frame is the one seen at the previous call.
cadre_immobile() {
    local maintenant
    maintenant=$(extents "$1" 2>/dev/null)
    [ -n "$maintenant" ] && [ "$maintenant" = "$cadre_precedent" ] && return
    cadre_precedent=$maintenant
    return 1
}

# Sets `trouvee` to the visible window with that title.
attendre_fenetre() {
    attendre_que visible "$1" && return
    echouer "no visible window named $1 on $DISPLAY: $(xdotool search --name . 2>&1 | while read -r w; do echo "$(xdotool getwindowname "$w") ($(xwininfo -id "$w" | awk '/Map State/ {print $3}'))"; done | paste -sd,); program $(kill -0 "$pid" 2>/dev/null && echo running || echo ended); window manager: $(xprop -root _NET_SUPPORTING_WM_CHECK 2>&1)"
}
visible() {
    trouvee=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$trouvee" ]
}

# Waits for the program to end; sets `statut` to its exit status.
attendre_fin() {
    attendre_que fini || echouer "the program is still running"
    wait "$pid"
    statut=$?
    pid=
}
fini() { ! kill -0 "$pid" 2>/dev/null; }

# Client-area origin and the menu bar's height (the board is below it).
geometrie() {
    mesurer "$fenetre"
    barre=$((HEIGHT - HAUTEUR_DU_PLATEAU))
}

# Absolute position and size of a window's client area.
mesurer() {
    local infos
    infos=$(xwininfo -id "$1")
    X=$(awk '/Absolute upper-left X/ {print $4}' <<<"$infos")
    Y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$infos")
    WIDTH=$(awk '/Width:/ {print $2}' <<<"$infos")
    HEIGHT=$(awk '/Height:/ {print $2}' <<<"$infos")
}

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

# The program must have ended by itself with status 0.
finir_normalement() {
    attendre_fin
    [ "$statut" -eq 0 ] || echouer "exit status $statut"
}

# Sets `message` to a visible window named like the board that is not the board.
message_visible() {
    message=$(xdotool search --onlyvisible --name '^verlume$' 2>/dev/null | grep -vx "$fenetre" | head -1)
    [ -n "$message" ]
}

extents() { xprop -id "$1" _NET_FRAME_EXTENTS | grep -o '[0-9]\+' | paste -sd' '; }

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
    read -r cx cy < <(centre_du_bouton le3versle2)
    xdotool mousemove --window "$fenetre" "$cx" $((barre + cy)) click 1
    attendre_que barre_orange $barre_1_du_2 || echouer "jar 2 should hold 3 after 3>2"
    barre_vide $barre_1_du_3 || echouer "jar 3 should be empty after 3>2"
    # Real keys: Tab wraps to "1er vers le 3ème", Return plays it: 5 3 0 gives 2 3 3.
    xdotool key Tab Return
    attendre_que barre_orange $barre_1_du_3 || echouer "jar 3 should be full after 1>3"
    barre_vide $barre_3_du_1 || echouer "jar 1 should hold 2 after 1>3"
    wmctrl -c verlume
    finir_normalement
    ;;
partie-gagnee)
    # The winning line the help publishes, in real clicks on the buttons'
    # centres; the win message's OK by Return, then Q from the result window.
    demarrer_jeu
    attendre_cadre "$fenetre"
    geometrie
    for bouton in "${COUPS_GAGNANTS[@]}"; do
        read -r cx cy < <(centre_du_bouton "$bouton")
        xdotool mousemove --window "$fenetre" "$cx" $((barre + cy)) click 1
    done
    attendre_que message_visible || echouer "no win message after the winning line"
    activer "$message"
    xdotool key Return
    attendre_fenetre '^formresultat$'
    activer "$trouvee"
    xdotool key q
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
