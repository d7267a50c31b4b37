#!/usr/bin/env bash
# Stages an install and checks what a desktop finds there: the program, the
# launcher, the AppStream metadata, the icons at their drawn sizes, the manual
# page.
# Usage: verifier_installation.sh <build directory> <desktop id> <version> <program dir>
#        verifier_installation.sh --apres-jeu <desktop id> <version>
#        verifier_installation.sh --paquet <package folder> <desktop id> <version>
# With --apres-jeu, README.md's install (scripts/installer, which builds as
# the play command does) from the play command's folder, staged with DESTDIR
# under the default prefix; then README.md's uninstall (scripts/desinstaller)
# must leave no file behind, and no folder but Debian's own of /usr/local.
# With --paquet, the tree is what the .deb construire_le_paquet.sh made holds.
source "$(dirname "$0")/installations.sh"
scripts="$(cd "$(dirname "$0")/../../scripts" && pwd)"

# Sets $construction to the folder the install after play builds in: the play
# command's own (named by scripts/paquets.sh), as ./scripts/jouer left it, or
# made there as it makes it when missing, so that a build the player has is
# not done again. A folder there that the scripts did not configure, or that
# installs elsewhere than under the default prefix (configured by hand), is
# not what the play command makes, and one the test cannot write to is not
# its to use: a fresh folder of the test's own stands for it then.
choisir_le_dossier_apres_jeu() {
    construction="$(source "$scripts/paquets.sh" && echo "$construction")"
    if inscriptible "$construction" && { [ ! -e "$construction/CMakeCache.txt" ] || {
        [ -f "$construction/empreinte-des-paquets" ] \
            && [ "$(prefixe_d_installation "$construction")" = /usr/local ]; }; }; then
        garder_les_listes "$construction"
    else
        echo "== $construction is not as the play command makes it: a fresh folder stands for it"
        construction="$racine/construction"
    fi
}

# The installer writes the folder's lists of installed files; those of the
# player's own install, if any, are put back when the test ends.
listes_installees=(installe.txt install_manifest.txt)
garder_les_listes() {
    local liste
    dossier_des_listes="$1"
    mkdir "$racine/listes"
    for liste in "${listes_installees[@]}"; do
        [ ! -f "$dossier_des_listes/$liste" ] || cp -p "$dossier_des_listes/$liste" "$racine/listes/"
    done
    trap 'remettre_les_listes; rm -rf "$racine"' EXIT
}
remettre_les_listes() {
    local liste
    for liste in "${listes_installees[@]}"; do
        if [ -f "$racine/listes/$liste" ]; then
            cp -p "$racine/listes/$liste" "$dossier_des_listes/"
        else
            rm -f "$dossier_des_listes/$liste"
        fi
    done
}

depuis_le_paquet=
if [ "$1" = --paquet ]; then
    depuis_le_paquet="$2" id="$3" version="$4" dossier_programme=games
else
    construction="$1" id="$2" version="$3" dossier_programme="${4:-}"
fi
exiger_outils desktop-file-validate appstreamcli man file

preparer_racine
apres_jeu=0
if [ -n "$depuis_le_paquet" ]; then
    exiger_outils dpkg-deb
    paquet_construit "$depuis_le_paquet"
    arbre="$racine/arbre"
    echo "== dpkg-deb -x ${paquet##*/}"
    dpkg-deb -x "$paquet" "$arbre"
    usr="$arbre/usr"
elif [ "$construction" = --apres-jeu ]; then
    apres_jeu=1
    choisir_le_dossier_apres_jeu
    arbre="$racine/arbre"
    echo "== DESTDIR=<staging> scripts/installer $construction"
    DESTDIR="$arbre" "$scripts/installer" "$construction" >"$racine/construction.log" 2>&1 \
        || { tail -n 40 "$racine/construction.log"; echouer "scripts/installer failed"; }
    valeur_du_cache() { sed -n "s/^$1:[A-Z]*=//p" "$construction/CMakeCache.txt"; }
    usr="$arbre$(valeur_du_cache CMAKE_INSTALL_PREFIX)"
    dossier_programme="$(valeur_du_cache VERLUME_INSTALL_PROGDIR)"
else
    arbre="$racine"
    installer_dans "$construction" "$arbre"
    usr="$arbre/usr"
fi

lanceur="$usr/share/applications/$id.desktop"
metainfo="$usr/share/metainfo/$id.metainfo.xml"
programme="$usr/$dossier_programme/verlume"
for fichier in "$lanceur" "$metainfo" "$programme" \
               "$usr/share/man/man6/verlume.6.gz" \
               "$usr/share/doc/verlume/copyright" "$usr/share/doc/verlume/changelog.gz"; do
    [ -f "$fichier" ] || echouer "not installed: ${fichier#"$arbre"}"
done
[ -x "$programme" ] || echouer "the program is not executable"

echo "== desktop-file-validate"
desktop-file-validate "$lanceur" || echouer "invalid launcher"
sortie="$(desktop-file-validate "$lanceur" 2>&1)"
[ -z "$sortie" ] || echouer "desktop-file-validate reports: $sortie"

echo "== the launcher names what is installed"
exec_="$(cle_du_lanceur "$lanceur" Exec)"
[ -x "$usr/$dossier_programme/${exec_%% *}" ] || echouer "Exec=$exec_ is not the installed program"
classe="$(cle_du_lanceur "$lanceur" StartupWMClass)"
[ "$classe" = verlume ] || echouer "StartupWMClass=$classe, the window class is verlume"
grep -qx 'Categories=Game;LogicGame;' "$lanceur" || echouer "unexpected categories"
icone="$(cle_du_lanceur "$lanceur" Icon)"
theme="$usr/share/icons/hicolor"
for cote in 32 48 64 128 256; do
    png="$theme/${cote}x$cote/apps/$icone.png"
    [ -f "$png" ] || echouer "no $icone icon at ${cote}x$cote"
    file -b "$png" | grep -q "PNG image data, $cote x $cote," \
        || echouer "the ${cote}x$cote icon is $(file -b "$png")"
done
file -b "$theme/scalable/apps/$icone.svg" | grep -q SVG || echouer "no vector icon"

echo "== the AppStream metadata names the launcher"
grep -q "<id>$id</id>" "$metainfo" || echouer "the AppStream id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
    || echouer "launchable does not name $id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || echouer "no version $version in the metadata"
zcat "$usr/share/doc/verlume/changelog.gz" | head -n 1 | grep -q "^verlume ($version) " \
    || echouer "the changelog does not start with version $version"

echo "== appstreamcli validate-tree"
appstreamcli validate-tree --no-net --pedantic --explain "$usr" || echouer "invalid metadata"
sortie="$(appstreamcli validate-tree --no-net --pedantic "$usr" 2>&1)"
# The developer is named by <developer>, as AppStream 1.0 asks (it calls
# <developer_name> deprecated); Debian 12's appstream 0.16 predates the tag
# and says so in one remark, the only one let through, and only there.
if [[ "$(appstreamcli --version)" == "AppStream version: 0."* ]]; then
    sortie="$(grep -v '^ *I: fr\.laverlume\.verlume:[0-9]*: unknown-tag developer$' <<<"$sortie" || true)"
fi
# Every other remark fails, "no metadata found" among them.
if grep -q '^ *[EWIP]:' <<<"$sortie"; then echouer "appstreamcli reports: $sortie"; fi

echo "== manual page"
avertissements="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$usr/share/man/man6/verlume.6.gz" 2>&1 >/dev/null)"
[ -z "$avertissements" ] || echouer "man reports: $avertissements"
texte="$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$usr/share/man/man6/verlume.6.gz" 2>/dev/null)"
grep -q '^VERLUME(6)' <<<"$texte" || echouer "the page is not in section 6"
grep -q '^SYNOPSIS' <<<"$texte" || echouer "the page has no synopsis"

if [ "$apres_jeu" = 1 ]; then
    echo "== DESTDIR=<staging> scripts/desinstaller $construction"
    DESTDIR="$arbre" "$scripts/desinstaller" "$construction" || echouer "scripts/desinstaller failed"
    prefixe="${usr#"$arbre"}"
    # What a Debian system has before the install: base-files makes these.
    restes="$(find "$arbre" -mindepth 1 | sed "s|^$arbre||" | grep -vxF -e /usr -e "$prefixe" \
        -e "$prefixe/share" -e "$prefixe/share/man" -e "$prefixe/games" -e "$prefixe/lib" || true)"
    [ -z "$restes" ] || echouer "left behind by the uninstall: $restes"
fi
echo "installation as expected"
