# Sourced at the top level by the shell scripts that play the real program in
# a real X server with a window manager, as a player would: real clicks, real
# keys, real window frames. Set `programme` (the game to run) first. It reads
# the board's description (pilotage/lire_le_plateau.sh), keeps what the game
# prints in a journal shown when the script fails, and ends a game still
# running when the script exits. Needs pilotage/commun.sh.
exiger_outils xdotool wmctrl xprop xwininfo
pilotage_sous_x11=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
journal=$(mktemp)
pid=
# A failed script shows what the game printed.
finir() {
    local statut=$?
    if [ "$statut" -ne 0 ] && [ "$statut" -ne "$SAUTER" ]; then
        cat "$journal" >&2 2>/dev/null
    fi
    rm -f "$journal"
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
}
trap finir EXIT
source "$pilotage_sous_x11/lire_le_plateau.sh"

# Starts the game on X11, waits for its board and makes it active; sets
# `fenetre` and `pid`.
demarrer_jeu() {
    QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled: "$programme" >"$journal" 2>&1 &
    pid=$!
    attendre_fenetre '^verlume$'
    fenetre=$trouvee
    activer "$fenetre"
}

activer() { "$pilotage_sous_x11/activer_fenetre" "$1" || echouer "window $1 was not made active"; }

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
extents() { xprop -id "$1" _NET_FRAME_EXTENTS | grep -o '[0-9]\+' | paste -sd' '; }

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

# The program must have ended by itself with status 0.
finir_normalement() {
    attendre_fin
    [ "$statut" -eq 0 ] || echouer "exit status $statut"
}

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

# cliquer_le_bouton NAME: a real click on the centre of the board's button.
cliquer_le_bouton() {
    local cx cy
    read -r cx cy < <(centre_du_bouton "$1")
    xdotool mousemove --window "$fenetre" "$cx" $((barre + cy)) click 1
}

# Sets `message` to a visible window named like the board that is not the board.
message_visible() {
    message=$(xdotool search --onlyvisible --name '^verlume$' 2>/dev/null | grep -vx "$fenetre" | head -1)
    [ -n "$message" ]
}

# The game started, the winning line the help publishes played in real clicks
# on the buttons' centres, the win message's OK pressed by Return, then Q from
# the result window: the game must end with status 0.
gagner_la_partie() {
    demarrer_jeu
    attendre_cadre "$fenetre"
    geometrie
    local bouton
    for bouton in "${COUPS_GAGNANTS[@]}"; do cliquer_le_bouton "$bouton"; done
    attendre_que message_visible || echouer "no win message after the winning line"
    activer "$message"
    xdotool key Return
    attendre_fenetre '^formresultat$'
    activer "$trouvee"
    xdotool key q
    finir_normalement
}
