#!/usr/bin/env bash
# The game keeps nothing and talks to no one: started under strace on an X
# display, given one move by mouse and quit with the Q key, it must open no
# file for writing, create no internet socket and listen on nothing.
#   conduite.sh PROGRAMME
# Run it on an X display of its own: pilotage/sessions/dans_une_session x11
set -euo pipefail
source "$(dirname "$0")/../../pilotage/commun.sh"
source "$(dirname "$0")/../../pilotage/lire_le_plateau.sh"

programme="$1"
exiger_outils strace xdotool import

# Writes the platform itself may make, whatever program runs; each one a reason.
ecritures_permises=(
    # fontconfig refreshes its cache of the system fonts for every user.
    '/\.cache/fontconfig/'
    '^/var/cache/fontconfig/'
    # Mesa keeps the shaders it compiled for later starts.
    '/\.cache/mesa_shader_cache'
)

travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT
export HOME="$travail/maison" XDG_RUNTIME_DIR="$travail/execution"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
trace="$travail/trace"
# LeakSanitizer cannot stop a process that strace already traces.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

strace -f -qq -s 256 -e trace=%file,%network -o "$trace" "$programme" &
pid=$!

# Sets `fenetre` to the game's window once it shows; fails at once if the
# game ended first.
visible() {
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; echouer "the game ended ($?) before its window showed; the trace ends with:"$'\n'"$(tail -n 20 "$trace")"; }
    fenetre="$(xdotool search --onlyvisible --name '^verlume$' 2>/dev/null | head -n 1 || true)"
    [ -n "$fenetre" ]
}
attendre_que visible \
    || echouer "the game's window does not appear on $DISPLAY; the trace ends with:"$'\n'"$(tail -n 20 "$trace")"

# The board sits under the menu bar: the menu bar is what the window has above
# its board.
eval "$(xdotool getwindowgeometry --shell "$fenetre")"
barre=$((HEIGHT - HAUTEUR_DU_PLATEAU))
# True when the board's pixel at X Y is the orange of a full level bar.
orange() {
    import -window "$fenetre" -crop "1x1+$1+$((barre + $2))" -depth 8 txt:- 2>/dev/null | grep -q '#FF6600'
}
# The lowest bars of jars 2 and 3 (Image9, Image17): 5 0 3 at the start, and
# le1versle2 makes it 0 5 3.
bas_du_2=${CENTRE_DE_LA_BARRE[Image9]} bas_du_3=${CENTRE_DE_LA_BARRE[Image17]}
attendre_que orange $bas_du_3 \
    || echouer "the board is not drawn: jar 3's lowest bar is not orange (window $fenetre, ${WIDTH}x$HEIGHT)"
orange $bas_du_2 && echouer "jar 2 should start empty"
xdotool windowfocus --sync "$fenetre"
read -r cx cy < <(centre_du_bouton le1versle2)
xdotool mousemove --window "$fenetre" "$cx" $((barre + cy)) click 1
attendre_que orange $bas_du_2 || echouer "the click on le1versle2 did not fill jar 2"

xdotool windowfocus --sync "$fenetre" key q
statut=0
fini() { ! kill -0 "$pid" 2>/dev/null; }
attendre_que fini || echouer "Q did not quit the game"
wait "$pid" || statut=$?
[ "$statut" -eq 0 ] || echouer "the game ended with status $statut"

ouvertures="$(grep -E '\b(open|openat|openat2|creat)\(' "$trace" \
    | grep -E 'O_WRONLY|O_RDWR|O_CREAT|creat\(' || true)"
for permise in "${ecritures_permises[@]}"; do
    ouvertures="$(grep -vE "\"[^\"]*${permise}" <<< "$ouvertures" || true)"
done
[ -z "$ouvertures" ] || echouer "files opened for writing:"$'\n'"$ouvertures"

prises="$(grep -E 'socket\(AF_INET6?,' "$trace" || true)"
[ -z "$prises" ] || echouer "internet sockets created:"$'\n'"$prises"

ecoutes="$(grep -E '\blisten\(' "$trace" || true)"
[ -z "$ecoutes" ] || echouer "sockets listening:"$'\n'"$ecoutes"

grep -qE 'connect\(.*AF_UNIX' "$trace" || echouer "the trace shows no connection to the X server"
echo "conduct as expected: $(wc -l < "$trace") calls traced, no write, no network" >&2
