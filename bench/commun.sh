# Shared by bench/mesurer and bench/verifier_memoire: builds the benchmark
# programs, and gives them the sessions of the real-window tests (X server,
# Wayland compositors, session bus: pilotage/sessions/sessions.sh).
set -euo pipefail

racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
construction="${VERLUME_CONSTRUCTION:-$racine/build-tests}"
programmes="$construction/bench"

# sessions.sh brings pilotage/commun.sh, whose build is the test command's.
source "$racine/pilotage/sessions/sessions.sh"

# The test command's build of the benchmark programs (warnings as errors).
construire_les_mesures() {
    construire_pour_tester "$construction" -- \
        lanceur demarrage_verlume demarrage_minimal mesures_coups instructions_coup verlume >/dev/null
}

# Each start-up finds a display and a private runtime folder from the
# sessions, no Qt platform forced, and fontconfig's cache already built.
preparer_environnement() {
    unset QT_QPA_PLATFORM
    fc-cache >/dev/null 2>&1 || true
}
