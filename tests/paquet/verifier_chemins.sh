#!/usr/bin/env bash
# Fails if the folder dpkg-buildpackage built the package in
# (construire_le_paquet.sh), its build folder within, or the source folder
# appears in any file the package installs (binary ones and the compressed
# manual page and changelog included), in its control files, in the
# debugging symbols' package, or in the program as built, debugging
# information included: the build ID that stays in the shipped program is
# computed from the latter.
# Usage: verifier_chemins.sh <package folder>
source "$(dirname "$0")/installations.sh"
dossier="$1"
exiger_outils dpkg-deb zgrep realpath strings
paquet_construit "$dossier"
sources="$(cd "$(dirname "$0")/../.." && pwd)"
arbre="$(echo "$dossier"/verlume-*/)"
programme="$(echo "$arbre"obj-*/app/verlume)"
[ -f "$programme" ] || echouer "no built program at $programme"

# Each folder as CMake names it and with its links resolved: the compiler may
# have been given either.
motifs=()
for chemin_du_dossier in "${arbre%/}" "$sources"; do
    for chemin in "$chemin_du_dossier" "$(realpath "$chemin_du_dossier")"; do
        # A folder at the root of the file system would match nearly anything.
        [ "${#chemin}" -gt 4 ] || sauter "folder path $chemin too short to look for"
        motifs+=(-e "$chemin")
    done
done

preparer_racine
dpkg-deb -x "$paquet" "$racine/contenu"
dpkg-deb -e "$paquet" "$racine/controle"
dpkg-deb -x "$symboles" "$racine/symboles"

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
printf '    %s\n' "${arbre%/}" "$sources"
trouves="$(nommant_un_dossier "$racine/contenu" "$racine/controle" "$racine/symboles" "$programme")"
if [ -n "$trouves" ]; then
    echo "$trouves"
    echouer "the package or the program names the folders it was built from"
fi
echo "no build or source folder named in the package, its symbols nor the program"
