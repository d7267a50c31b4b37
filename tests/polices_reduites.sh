#!/usr/bin/env bash
# The embedded fonts of resources/polices are what outils/reduire_polices
# makes from Debian's fonts today, byte for byte: nobody edited them by hand,
# and they follow the tool's kept characters.
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$racine/pilotage/commun.sh"

exiger_module_python fontTools.subset python3-fonttools
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
"$racine/outils/reduire_polices" "$dossier" 2>"$dossier/journal" \
    || { cat "$dossier/journal" >&2; echouer "outils/reduire_polices failed"; }
rm "$dossier/journal"
diff <(cd "$racine/resources/polices" && ls) <(cd "$dossier" && ls) \
    || echouer "resources/polices and what outils/reduire_polices makes hold other files"
# The fonts' tables as fontTools reads them, but the checksum of the whole
# file's bytes.
tables() {
    "$python_de_debian" -c 'import sys
from fontTools.ttLib import TTFont
TTFont(sys.argv[1]).saveXML(sys.stdout, newlinestr="\n")' "$1" | grep -v '<checkSumAdjustment '
}
for police in "$dossier"/*; do
    dans_l_arbre="$racine/resources/polices/$(basename "$police")"
    # Byte for byte, or, made by another fontTools than the tree's were (its
    # CFF compiler writes the same charstrings in other bytes), table for
    # table.
    cmp -s "$police" "$dans_l_arbre" || diff <(tables "$police") <(tables "$dans_l_arbre") >&2 \
        || echouer "resources/polices/$(basename "$police") is not what outils/reduire_polices makes: run it again"
done
echo "$(ls "$dossier" | wc -l) fonts, each what outils/reduire_polices makes" >&2
