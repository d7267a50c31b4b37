# Shared by the packaging checks: staged installs and launcher keys, on top of
# the project's skip, failure and tool checks (scripts/outils.sh).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/outils.sh"

# Installs the build tree under <dossier>/usr, as a distribution would.
installer_dans() {
    local construction="$1" dossier="$2"
    cmake --install "$construction" --prefix "$dossier/usr" >/dev/null \
        || echouer "cmake --install failed"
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
