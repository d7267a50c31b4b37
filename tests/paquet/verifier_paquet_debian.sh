#!/usr/bin/env bash
# Runs lintian on what dpkg-buildpackage made (construire_le_paquet.sh): the
# .changes, so the source package and the binary ones; any error or warning
# fails. Then checks the .deb's control fields and contents.
# Usage: verifier_paquet_debian.sh <package folder> <desktop id> <version>
source "$(dirname "$0")/installations.sh"
dossier="$1" id="$2" version="$3"
exiger_outils dpkg-deb lintian file
paquet_construit "$dossier"

echo "== lintian ${changes##*/}"
lintian --fail-on error,warning --display-info "$changes" || echouer "lintian reports errors or warnings"

echo "== control fields"
champ() { dpkg-deb -f "$paquet" "$1"; }
# The package names of a relationship field, one a line, without versions.
noms_de() { champ "$1" | sed 's/ *([^)]*)//g; s/ *[,|] */\n/g'; }
[ "$(champ Package)" = verlume ] || echouer "package name $(champ Package)"
[ "$(champ Version)" = "$version" ] || echouer "version $(champ Version)"
[ "$(champ Section)" = games ] || echouer "section $(champ Section)"
dependances="$(champ Depends)"
echo "Depends: $dependances"
# The packages of the libraries as this release names them (Debian 13's Qt
# packages end in t64).
multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
for bibliotheque in libc.so.6 libstdc++.so.6 libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6; do
    paquet_de_la_bibliotheque="$(dpkg-query -S "*/$multiarch/$bibliotheque" 2>/dev/null | cut -d: -f1 | head -n 1)"
    [ -n "$paquet_de_la_bibliotheque" ] || echouer "no installed package holds $bibliotheque"
    noms_de Depends | grep -qxF "$paquet_de_la_bibliotheque" \
        || echouer "$paquet_de_la_bibliotheque ($bibliotheque) is missing from the dependencies"
done
noms_de Recommends | grep -qxF qt6-wayland || echouer "qt6-wayland is not recommended"
[ "$(champ Description | wc -l)" -ge 4 ] || echouer "no long description"
grep -q '^Source: verlume$' "$changes" || echouer "the .changes is not the source package's"
grep -qE ' verlume_[^ ]+\.dsc$' "$changes" || echouer "no source package in ${changes##*/}"

echo "== contents"
contenu="$(dpkg-deb -c "$paquet" | awk '{print $6}')"
for attendu in ./usr/games/verlume \
               "./usr/share/applications/$id.desktop" \
               "./usr/share/metainfo/$id.metainfo.xml" \
               ./usr/share/icons/hicolor/32x32/apps/verlume.png \
               ./usr/share/icons/hicolor/256x256/apps/verlume.png \
               ./usr/share/icons/hicolor/scalable/apps/verlume.svg \
               ./usr/share/man/man6/verlume.6.gz \
               ./usr/share/doc/verlume/copyright \
               ./usr/share/doc/verlume/changelog.gz; do
    grep -qx "$attendu" <<<"$contenu" || echouer "missing from the package: $attendu"
done
if grep -E '^\./usr/(bin|local)/' <<<"$contenu"; then echouer "files outside Debian's folders for a game"; fi
preparer_racine
dpkg-deb -x "$paquet" "$racine/contenu"
file -b "$racine/contenu/usr/games/verlume" | grep -q ', stripped' || echouer "the program is not stripped"
echo "package as expected"
