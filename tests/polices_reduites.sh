#!/usr/bin/env bash
# The embedded fonts of resources/polices are what outils/reduire_polices
# makes from Debian's fonts today, byte for byte: nobody edited them by hand,
# and they follow the tool's kept characters.
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$racine/scripts/outils.sh"

exiger_module_python fontTools.subset python3-fonttools
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
"$racine/outils/reduire_polices" "$dossier" 2>"$dossier/journal" \
    || { cat "$dossier/journal" >&2; echouer "outils/reduire_polices failed"; }
rm "$dossier/journal"
diff <(cd "$racine/resources/polices" && ls) <(cd "$dossier" && ls) \
    || echouer "resources/polices and what outils/reduire_polices makes hold other files"
for police in "$dossier"/*; do
    cmp "$police" "$racine/resources/polices/$(basename "$police")" \
        || echouer "resources/polices/$(basename "$police") is not what outils/reduire_polices makes: run it again"
done
echo "$(ls "$dossier" | wc -l) fonts, each what outils/reduire_polices makes" >&2
