#!/usr/bin/env bash
# Makes the build the package comes from (construire_pour_empaqueter) in a
# fresh folder, builds the .deb there with CPack and fails if that folder's
# path or the source folder's path appears in any file the package installs
# (binary ones and the compressed manual page and changelog included), in its
# control files, or in the program as built, debugging information included:
# the build ID that stays in the shipped program is computed from the latter.
# Usage: verifier_chemins.sh
set -euo pipefail
source "$(dirname "$0")/../../scripts/outils.sh"
exiger_outils cpack dpkg-deb zgrep realpath
sources="$(cd "$(dirname "$0")/../.." && pwd)"

racine="$(mktemp -d "${TMPDIR:-/tmp}/verlume-chemins.XXXXXX")"
trap 'rm -rf "$racine"' EXIT
construction="$racine/construction-du-paquet"
echo "== the package's build in $construction"
construire_pour_empaqueter "$construction" >"$racine/construction.log" 2>&1 \
    || { tail -n 40 "$racine/construction.log"; echouer "the package's build failed"; }
programme="$construction/app/verlume"
[ -f "$programme" ] || echouer "no built program at $programme"

# Each folder as CMake names it and with its links resolved: the compiler may
# have been given either.
motifs=()
for dossier in "$construction" "$sources"; do
    for chemin in "$dossier" "$(realpath "$dossier")"; do
        # A folder at the root of the file system would match nearly anything.
        [ "${#chemin}" -gt 4 ] || sauter "folder path $chemin too short to look for"
        motifs+=(-e "$chemin")
    done
done

echo "== cpack -G DEB"
mkdir "$racine/sortie"
construire_paquet_debian "$construction" "$racine/sortie"
dpkg-deb -x "$paquet" "$racine/contenu"
dpkg-deb -e "$paquet" "$racine/controle"

# The search reads gzip files decompressed: it must see the manual page's text.
zgrep -qaF 'La Verlume' "$racine/contenu/usr/share/man/man6/verlume.6.gz" \
    || echouer "zgrep does not read the compressed manual page"

# Prints each file that names one of the folders, with the strings that do.
nommant_un_dossier() {
    local fichier etat
    while IFS= read -r -d '' fichier; do
        etat=0
        zgrep -qaF "${motifs[@]}" "$fichier" || etat=$?
        case $etat in
            0) echo "${fichier#"$racine"/}:"
               zcat -f "$fichier" | strings -n 4 | grep -F "${motifs[@]}" | sort -u \
                   | sed -n '1,5s/^/    /p' || true ;;
            1) ;;
            *) echouer "zgrep could not read $fichier" ;;
        esac
    done < <(find "$@" -type f -print0)
}

echo "== paths looked for:"
printf '    %s\n' "$construction" "$sources"
trouves="$(nommant_un_dossier "$racine/contenu" "$racine/controle" "$programme")"
if [ -n "$trouves" ]; then
    echo "$trouves"
    echouer "the package or the program names the folders it was built from"
fi
echo "no build or source folder named in the package nor in the program"
