#!/usr/bin/env bash
# Proves the source package's Build-Depends complete: makes the source
# package from the tree as it is (uncommitted changes included), then builds
# it with sbuild in a clean Debian 12 or 13 system that holds only the build
# essentials, the build dependencies and what they need; the offscreen tests
# run there too (debian/rules). sbuild's unshare mode needs no chroot set up
# beforehand, only a base system as a tarball, made here by mmdebstrap from
# Debian's archive when it is missing and kept for the next runs.
# Usage: packaging/construire_en_chroot.sh [RELEASE [OUTPUT_FOLDER]]
# RELEASE is bookworm (Debian 12, the default) or trixie (Debian 13).
# OUTPUT_FOLDER (build-chroot/RELEASE/ by default) receives the source
# package, the binary packages and sbuild's log.
set -euo pipefail
sources="$(cd "$(dirname "$0")/.." && pwd)"
source "$sources/scripts/paquets.sh"
installer_ce_qui_manque "${paquets_des_verifications_a_la_main[@]}" dpkg-dev git
version_de_debian="${1:-bookworm}"
case "$version_de_debian" in
bookworm) nom_de_debian="Debian 12" ;;
trixie) nom_de_debian="Debian 13" ;;
*) echouer "unknown release $version_de_debian: bookworm or trixie" ;;
esac
sortie="$(realpath -m "${2:-$sources/build-chroot/$version_de_debian}")"
base="${XDG_CACHE_HOME:-$HOME/.cache}/sbuild/$version_de_debian-$(dpkg --print-architecture).tar.zst"
exiger_outils sbuild mmdebstrap dpkg-source git newuidmap

if [ ! -f "$base" ]; then
    echo "== a $nom_de_debian base system in $base (mmdebstrap)"
    mkdir -p "$(dirname "$base")"
    mmdebstrap --variant=buildd --include=ca-certificates "$version_de_debian" "$base.tmp.tar.zst"
    mv "$base.tmp.tar.zst" "$base"
fi

# The unshare mode maps the chroot's users onto a subordinate range of the
# user's own; the account must have one (usermod --add-subuids).
utilisateur="$(id -un)"
if ! grep -q "^$utilisateur:" /etc/subuid 2>/dev/null || ! grep -q "^$utilisateur:" /etc/subgid 2>/dev/null; then
    [ "$(id -u)" -eq 0 ] || echouer "$utilisateur has no subordinate ids in /etc/subuid and /etc/subgid: ask for a range (usermod --add-subuids 100000-165535 --add-subgids 100000-165535 $utilisateur)"
    echo "== a subordinate id range for $utilisateur, which sbuild's unshare mode needs"
    touch /etc/subuid /etc/subgid
    usermod --add-subuids 100000-165535 --add-subgids 100000-165535 "$utilisateur"
fi

rm -rf "$sortie"
mkdir -p "$sortie"
version="$(dpkg-parsechangelog -l "$sources/debian/changelog" -S Version)"
arbre="$sortie/verlume-$version"
mkdir "$arbre"
echo "== the source package verlume_$version, from the tree's files"
copier_l_arbre "$arbre"
(cd "$sortie" && dpkg-source -b "verlume-$version")
rm -rf "$arbre"

echo "== sbuild in a clean $nom_de_debian ($base)"
# The system is $nom_de_debian's; --dist names the distribution the .changes is
# for, which must be debian/changelog's.
distribution="$(dpkg-parsechangelog -l "$sources/debian/changelog" -S Distribution)"
(cd "$sortie" && sbuild --chroot-mode=unshare --chroot="$base" --dist="$distribution" \
    --arch-all --arch-any --no-source-only-changes --no-run-lintian \
    --no-run-autopkgtest --no-apt-upgrade --no-apt-distupgrade \
    "verlume_$version.dsc")
# sbuild writes its whole log to a file when its output is not a terminal.
journal="$sortie/verlume_${version}_$(dpkg --print-architecture).build"
echo "== from sbuild's log, $journal:"
grep -E '^(Merged Build-Depends|Status|Build-Time|Distribution|Host Architecture):' "$journal" || true
grep -E '^[0-9]+% tests passed' "$journal" || true
ls -l "$sortie"
