# Shared by the packaging checks: staged installs and launcher keys, on top of
# the project's skip, failure and tool checks (pilotage/commun.sh).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../pilotage/commun.sh"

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

# Left in the package's folder by construire_le_paquet.sh when it skipped.
fichier_du_saut=saute

# paquet_construit FOLDER: sets $changes, $paquet and $symboles (the
# debugging symbols' package) to what construire_le_paquet.sh made in
# FOLDER; skips when that build skipped, fails when a file is missing.
paquet_construit() {
    local dossier="$1" architecture
    [ -f "$dossier/$fichier_du_saut" ] && sauter "the package was not built: $(cat "$dossier/$fichier_du_saut")"
    architecture="$(dpkg --print-architecture)"
    changes="$(echo "$dossier"/verlume_*_"$architecture".changes)"
    paquet="$(echo "$dossier"/verlume_*_"$architecture".deb)"
    symboles="$(echo "$dossier"/verlume-dbgsym_*_"$architecture".*deb)"
    local fichier
    for fichier in "$changes" "$paquet" "$symboles"; do
        [ -f "$fichier" ] || echouer "not made by dpkg-buildpackage in $dossier: ${fichier##*/}"
    done
}
