#!/usr/bin/env bash
# The game keeps nothing and talks to no one: started under strace on a
# virtual X display, given one move by mouse and quit with the Q key, it must
# open no file for writing, create no internet socket and listen on nothing.
#   conduite.sh PROGRAMME
set -euo pipefail
source "$(dirname "$0")/../scripts/outils.sh"

programme="$1"
exiger_outils strace Xvfb xdotool xwd

# First pass: start a private X server (any free display) and come back inside it.
if [ -z "${CONDUITE_SOUS_XVFB:-}" ]; then
    exec env CONDUITE_SOUS_XVFB=1 DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb \
        "$(dirname "$0")/sessions/dans_une_session" x11 -- "$0" "$@"
fi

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

fenetre="$(timeout 60 xdotool search --sync --onlyvisible --name '^verlume$' | head -n 1)" \
    || echouer "the game's window does not appear"

# The board sits under the menu bar: the menu bar is what the window has above
# its 570 pixels of board. le1versle2 is at 104,152 (153 x 25) on the board.
eval "$(xdotool getwindowgeometry --shell "$fenetre")"
x=$((104 + 153 / 2))
y=$((HEIGHT - 570 + 152 + 25 / 2))
xdotool windowfocus --sync "$fenetre"
xdotool mousemove --window "$fenetre" "$x" "$y"
sleep 0.5
xwd -silent -id "$fenetre" > "$travail/avant.xwd"
xdotool click 1
sleep 0.5
xwd -silent -id "$fenetre" > "$travail/apres.xwd"
cmp -s "$travail/avant.xwd" "$travail/apres.xwd" && echouer "the click on le1versle2 changed nothing"

xdotool windowfocus --sync "$fenetre" key q
statut=0
timeout 30 tail --pid="$pid" -f /dev/null || echouer "Q did not quit the game"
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
echo "conduct as expected: $(wc -l < "$trace") calls traced, no write, no network"
