#!/usr/bin/env bash
# Runs the AppStream composer on the staged install, as a distribution does
# to build its software catalogue, and checks the game comes out of it whole.
# Usage: verifier_composition.sh <build directory> <desktop id>
source "$(dirname "$0")/installations.sh"
construction="$1" id="$2"
exiger_outils appstreamcli
# appstreamcli only knows "compose" once appstream-compose is installed.
appstreamcli compose --help >/dev/null 2>&1 \
    || sauter "appstreamcli compose is missing (package appstream-compose)"

preparer_racine
installer_dans "$construction" "$racine/arbre"
appstreamcli compose --no-net --origin verlume --print-report=full \
    --result-root="$racine/catalogue" --hints-dir="$racine/remarques" "$racine/arbre" \
    || echouer "appstreamcli compose failed"
remarques="$racine/remarques/verlume.hints.yaml"
# Debian 12's appstream 0.16 predates <developer>, which AppStream 1.0 asks
# for (tests/paquet/verifier_installation.sh): its one remark on that tag is
# let through there, and only that one.
if [ -f "$remarques" ] && [[ "$(appstreamcli --version)" == "AppStream version: 0."* ]] \
    && [ "$(grep -E '^ *- tag:' "$remarques" | sed 's/.*tag: *//')" = asv-unknown-tag ] \
    && grep -qE '^ *hint: developer$' "$remarques"; then
    remarques_admises=1
fi
if [ -f "$remarques" ] && grep -q 'tag:' "$remarques" && [ -z "${remarques_admises:-}" ]; then
    cat "$remarques"
    echouer "the composer made remarks"
fi
catalogue="$racine/catalogue/usr/share/swcatalog/xml/verlume.xml.gz"
[ -f "$catalogue" ] || echouer "no catalogue was made"
zcat "$catalogue" | grep -q "<id>$id</id>" || echouer "the game is missing from the catalogue"
zcat "$catalogue" | grep -q '<icon type="cached"' || echouer "the icon is missing from the catalogue"
echo "composition as expected"
