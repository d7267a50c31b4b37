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

# The sessions give the programs their display and a private runtime folder.
preparer_environnement() {
    unset QT_QPA_PLATFORM
    # Both programs must find fontconfig's cache already built.
    fc-cache >/dev/null 2>&1 || true
}
