#!/usr/bin/env bash
# Builds the .deb from the build tree with CPack, runs lintian on it (any error
# or warning fails) and checks its contents and its control fields.
# Usage: verifier_paquet_debian.sh <build directory> <desktop id> <version>
source "$(dirname "$0")/outils.sh"
construction="$1" id="$2" version="$3"
exiger_outils cpack dpkg-deb dpkg-shlibdeps lintian file

preparer_racine
echo "== cpack -G DEB"
cpack -G DEB --config "$construction/CPackConfig.cmake" -B "$racine" >"$racine/cpack.log" 2>&1 \
    || { cat "$racine/cpack.log"; echouer "cpack failed"; }
paquet="$racine/verlume_${version}_$(dpkg --print-architecture).deb"
[ -f "$paquet" ] || echouer "the expected package is missing: ${paquet##*/}"

echo "== lintian"
lintian --fail-on error,warning --display-info "$paquet" || echouer "lintian reports errors or warnings"

echo "== control fields"
champ() { dpkg-deb -f "$paquet" "$1"; }
# The package names of a relationship field, one a line, without versions.
noms_de() { champ "$1" | sed 's/ *([^)]*)//g; s/ *[,|] */\n/g'; }
[ "$(champ Package)" = verlume ] || echouer "package name $(champ Package)"
[ "$(champ Version)" = "$version" ] || echouer "version $(champ Version)"
[ "$(champ Section)" = games ] || echouer "section $(champ Section)"
dependances="$(champ Depends)"
echo "Depends: $dependances"
for bibliotheque in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    noms_de Depends | grep -qxF "$bibliotheque" || echouer "$bibliotheque is missing from the dependencies"
done
noms_de Recommends | grep -qxF qt6-wayland || echouer "qt6-wayland is not recommended"
[ "$(champ Description | wc -l)" -ge 4 ] || echouer "no long description"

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
dpkg-deb -x "$paquet" "$racine/contenu"
file -b "$racine/contenu/usr/games/verlume" | grep -q ', stripped' || echouer "the program is not stripped"
echo "package as expected"
