#!/usr/bin/env bash
# Builds the source and binary Debian packages with dpkg-buildpackage, as a
# packager would, from a copy of the tree as it is (uncommitted changes
# included) in FOLDER/verlume-VERSION: dpkg-buildpackage writes its results next to
# the tree it builds, so they stay in FOLDER, inside the build folder. The
# tests are left out of this build (nocheck): the test command runs them.
# Usage: construire_le_paquet.sh FOLDER
set -euo pipefail
source "$(dirname "$0")/installations.sh"
dossier="$1"
sources="$(cd "$(dirname "$0")/../.." && pwd)"

rm -rf "$dossier"
mkdir -p "$dossier"
# The packages' checks skip with this reason when this build skips.
saut() {
    echo "$*" >"$dossier/$fichier_du_saut"
    sauter "$*"
}
for outil in git dpkg-buildpackage dh; do
    command -v "$outil" >/dev/null || saut "$outil is missing (scripts/paquets.sh installs it)"
done
git -C "$sources" rev-parse --is-inside-work-tree >/dev/null 2>&1 \
    || saut "not a git tree: the files of the source package are the tree's own"

# dpkg-source wants the folder named after the package and its version.
arbre="$dossier/verlume-$(dpkg-parsechangelog -l "$sources/debian/changelog" -S Version)"
mkdir "$arbre"
copier_l_arbre "$arbre"

echo "== dpkg-buildpackage -us -uc in $arbre"
(cd "$arbre" && DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" \
    dpkg-buildpackage -us -uc -Pnocheck >"$dossier/construction.log" 2>&1) \
    || { tail -n 60 "$dossier/construction.log"; echouer "dpkg-buildpackage failed"; }
ls "$dossier"
