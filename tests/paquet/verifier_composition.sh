#!/usr/bin/env bash
# Runs the AppStream composer on the staged install, as a distribution does
# to build its software catalogue, and checks the game comes out of it whole.
# Usage: verifier_composition.sh <build directory> <desktop id>
source "$(dirname "$0")/outils.sh"
construction="$1" id="$2"
exiger_outils appstreamcli
# appstreamcli only knows "compose" once appstream-compose is installed.
appstreamcli compose --help >/dev/null 2>&1 \
    || { echo "IGNORÉ : appstreamcli compose est absent (paquet appstream-compose)"; exit "$PASSER"; }

preparer_racine
installer_dans "$construction" "$racine/arbre"
appstreamcli compose --no-net --origin verlume --print-report=full \
    --result-root="$racine/catalogue" --hints-dir="$racine/remarques" "$racine/arbre" \
    || echouer "appstreamcli compose a échoué"
remarques="$racine/remarques/verlume.hints.yaml"
if [ -f "$remarques" ] && grep -q 'tag:' "$remarques"; then
    cat "$remarques"
    echouer "le compositeur a fait des remarques"
fi
catalogue="$racine/catalogue/usr/share/swcatalog/xml/verlume.xml.gz"
[ -f "$catalogue" ] || echouer "pas de catalogue produit"
zcat "$catalogue" | grep -q "<id>$id</id>" || echouer "le jeu manque au catalogue"
zcat "$catalogue" | grep -q '<icon type="cached"' || echouer "l'icône manque au catalogue"
echo "composition conforme"
