#!/usr/bin/env bash
# Stages `cmake --install` and checks what a desktop finds there: the launcher,
# the AppStream metadata, the icons at their drawn sizes, the manual page.
# Usage: verifier_installation.sh <build directory> <desktop id> <version> <program dir>
source "$(dirname "$0")/outils.sh"
construction="$1" id="$2" version="$3" dossier_programme="$4"
exiger_outils desktop-file-validate appstreamcli man file

preparer_racine
installer_dans "$construction" "$racine"
usr="$racine/usr"

lanceur="$usr/share/applications/$id.desktop"
metainfo="$usr/share/metainfo/$id.metainfo.xml"
programme="$usr/$dossier_programme/verlume"
for fichier in "$lanceur" "$metainfo" "$programme" \
               "$usr/share/man/man6/verlume.6.gz" \
               "$usr/share/doc/verlume/copyright" "$usr/share/doc/verlume/changelog.gz"; do
    [ -f "$fichier" ] || echouer "non installé : ${fichier#"$racine"}"
done
[ -x "$programme" ] || echouer "le programme n'est pas exécutable"

echo "== desktop-file-validate"
desktop-file-validate "$lanceur" || echouer "lanceur invalide"
sortie="$(desktop-file-validate "$lanceur" 2>&1)"
[ -z "$sortie" ] || echouer "desktop-file-validate signale : $sortie"

echo "== le lanceur désigne ce qui est installé"
exec_="$(cle_du_lanceur "$lanceur" Exec)"
[ -x "$usr/$dossier_programme/${exec_%% *}" ] || echouer "Exec=$exec_ n'est pas le programme installé"
classe="$(cle_du_lanceur "$lanceur" StartupWMClass)"
[ "$classe" = verlume ] || echouer "StartupWMClass=$classe, la classe de fenêtre est verlume"
grep -qx 'Categories=Game;LogicGame;' "$lanceur" || echouer "catégories inattendues"
icone="$(cle_du_lanceur "$lanceur" Icon)"
theme="$usr/share/icons/hicolor"
for cote in 32 48 64 128 256; do
    png="$theme/${cote}x$cote/apps/$icone.png"
    [ -f "$png" ] || echouer "icône $icone absente en ${cote}x$cote"
    file -b "$png" | grep -q "PNG image data, $cote x $cote," \
        || echouer "l'icône ${cote}x$cote mesure $(file -b "$png")"
done
file -b "$theme/scalable/apps/$icone.svg" | grep -q SVG || echouer "icône vectorielle absente"

echo "== les métadonnées AppStream désignent le lanceur"
grep -q "<id>$id</id>" "$metainfo" || echouer "l'id AppStream n'est pas $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
    || echouer "launchable ne désigne pas $id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || echouer "pas de version $version dans les métadonnées"
zcat "$usr/share/doc/verlume/changelog.gz" | head -n 1 | grep -q "^verlume ($version) " \
    || echouer "le journal ne commence pas par la version $version"

echo "== appstreamcli validate-tree"
appstreamcli validate-tree --no-net --pedantic --explain "$racine" || echouer "métadonnées invalides"
sortie="$(appstreamcli validate-tree --no-net --pedantic "$racine" 2>&1)"
if grep -q '^[EWIP]:' <<<"$sortie"; then echouer "appstreamcli signale : $sortie"; fi

echo "== page de manuel"
avertissements="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$usr/share/man/man6/verlume.6.gz" 2>&1 >/dev/null)"
[ -z "$avertissements" ] || echouer "man signale : $avertissements"
texte="$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$usr/share/man/man6/verlume.6.gz" 2>/dev/null)"
grep -q '^VERLUME(6)' <<<"$texte" || echouer "la page ne se présente pas en section 6"
grep -q '^SYNOPSIS' <<<"$texte" || echouer "la page n'a pas de synopsis"
echo "installation conforme"
