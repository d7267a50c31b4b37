# Shared by bench/mesurer and bench/verifier_memoire: builds the benchmark
# programs and runs a private Xvfb for them.
set -euo pipefail

racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
construction="${VERLUME_CONSTRUCTION:-$racine/build}"
programmes="$construction/bench"

construire_les_mesures() {
    if [ ! -f "$construction/CMakeCache.txt" ]; then
        cmake -S "$racine" -B "$construction" -DVERLUME_WERROR=ON >/dev/null
    fi
    cmake --build "$construction" --parallel 2 --target \
        lanceur demarrage_verlume demarrage_minimal mesures_coups instructions_coup >/dev/null
}

# True when the unix socket of display $1 is held by process $2.
ecran_tenu_par() {
    local inodes inode
    inodes=$(awk -v s="/tmp/.X11-unix/X$1" '$8 == s || $8 == "@" s {print $7}' /proc/net/unix)
    for inode in $inodes; do
        ls -l "/proc/$2/fd" 2>/dev/null | grep -q "socket:\[$inode\]" && return 0
    done
    return 1
}

# Xvfb picks a free display itself (-displayfd); -noreset keeps the server
# state between the runs. The display is then checked to be this server's.
demarrer_xvfb() {
    local tube numero
    tube=$(mktemp -u /tmp/verlume-xvfb.XXXXXX)
    mkfifo "$tube"
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$tube" 2>/dev/null &
    xvfb_pid=$!
    if ! read -r -t 20 numero <"$tube"; then
        rm -f "$tube"
        echo "Xvfb n'a pas démarré" >&2
        exit 1
    fi
    rm -f "$tube"
    if ! ecran_tenu_par "$numero" "$xvfb_pid"; then
        echo "l'écran :$numero n'est pas celui de notre Xvfb" >&2
        exit 1
    fi
    export DISPLAY=":$numero"
    trap arreter_xvfb EXIT
}

arreter_xvfb() {
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
}

preparer_environnement() {
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    export XDG_RUNTIME_DIR
    XDG_RUNTIME_DIR=$(mktemp -d /tmp/verlume-xdg.XXXXXX)
    chmod 700 "$XDG_RUNTIME_DIR"
    # Both programs must find fontconfig's cache already built.
    fc-cache >/dev/null 2>&1 || true
}
