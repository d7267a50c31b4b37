# Shared by the packaging checks: failure and skip messages, staged installs.
set -euo pipefail

# CTest's SKIP_RETURN_CODE for these tests.
readonly PASSER=77

echouer() {
    echo "ÉCHEC : $*" >&2
    exit 1
}

# A missing tool skips the test rather than passing it.
exiger_outils() {
    local outil
    for outil in "$@"; do
        command -v "$outil" >/dev/null \
            || { echo "IGNORÉ : $outil est absent (voir scripts/commun.sh)"; exit "$PASSER"; }
    done
}

# Installs the build tree under <dossier>/usr, as a distribution would.
installer_dans() {
    local construction="$1" dossier="$2"
    cmake --install "$construction" --prefix "$dossier/usr" >/dev/null \
        || echouer "cmake --install a échoué"
}

# The value of a key in the [Desktop Entry] group of a launcher.
cle_du_lanceur() {
    sed -n "s/^$2=//p" "$1" | head -n 1
}

# Sets $racine to a fresh folder, removed when the script ends.
preparer_racine() {
    racine="$(mktemp -d "${TMPDIR:-/tmp}/verlume-paquet.XXXXXX")"
    trap 'rm -rf "$racine"' EXIT
}
