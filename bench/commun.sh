# Shared by bench/mesurer and bench/verifier_memoire: builds the benchmark
# programs and gives them a private X server (and Wayland compositor).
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

# The X server and the Wayland compositor are those of the real-window tests.
source "$racine/tests/sessions/sessions.sh"

preparer_environnement() {
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    export XDG_RUNTIME_DIR
    XDG_RUNTIME_DIR=$(mktemp -d /tmp/verlume-xdg.XXXXXX)
    chmod 700 "$XDG_RUNTIME_DIR"
    # Both programs must find fontconfig's cache already built.
    fc-cache >/dev/null 2>&1 || true
}
