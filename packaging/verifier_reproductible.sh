#!/usr/bin/env bash
# Builds the Debian package twice from the current source tree (the last
# commit with the changes not committed yet) and compares the two .deb
# files byte for byte. The two builds differ in all that must not show in the
# package: the paths of the sources and of the build folder and their lengths
# (the first build folder inside its sources, the second outside), the time
# the files were written, the locale, the time zone, the umask, the user (when
# run as root) and how the date is given (SOURCE_DATE_EPOCH for the first, the
# last commit for the second). When the packages differ it shows where, with
# diffoscope when it is installed, otherwise member by member.
#
# Usage: packaging/verifier_reproductible.sh
#        packaging/verifier_reproductible.sh --comparer A.deb B.deb
set -euo pipefail
ici="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$ici/../scripts/outils.sh"

# Shows how two packages differ: diffoscope, or each member unpacked.
comparer() {
    local a=$1 b=$2 ecarts
    if command -v diffoscope >/dev/null; then
        diffoscope --no-progress "$a" "$b" || true
        return
    fi
    ecarts="$(mktemp -d "${TMPDIR:-/tmp}/verlume-ecarts.XXXXXX")"
    local cote paquet
    for cote in a b; do
        [ $cote = a ] && paquet=$a || paquet=$b
        mkdir -p "$ecarts/$cote/membres"
        (cd "$ecarts/$cote/membres" && ar x "$(realpath "$paquet")")
        dpkg-deb -c "$paquet" >"$ecarts/$cote/liste"
        dpkg-deb -e "$paquet" "$ecarts/$cote/controle"
        dpkg-deb -x "$paquet" "$ecarts/$cote/contenu"
    done
    echo "== members of the .deb (ar) that differ:"
    diff <(cd "$ecarts/a/membres" && ls) <(cd "$ecarts/b/membres" && ls) || true
    local membre
    for membre in $(cd "$ecarts/a/membres" && ls); do
        [ -f "$ecarts/b/membres/$membre" ] || continue
        cmp -s "$ecarts/a/membres/$membre" "$ecarts/b/membres/$membre" || echo "    $membre"
    done
    echo "== file list (modes, owners, sizes, dates):"
    diff "$ecarts/a/liste" "$ecarts/b/liste" || true
    echo "== control files:"
    diff -r "$ecarts/a/controle" "$ecarts/b/controle" || true
    echo "== installed files:"
    diff -r --brief "$ecarts/a/contenu" "$ecarts/b/contenu" || true
    rm -rf "$ecarts"
}

# Internal: configures and builds the sources this copy of the script belongs
# to in the given folder, then packs them into the given output folder.
construire() {
    local construction=$1 sortie=$2
    echo "sources: $(cd "$ici/.." && pwd)"
    echo "build folder: $construction"
    echo "user: $(id -un), umask $(umask), LC_ALL=$LC_ALL, TZ=$TZ, local time: $(date)"
    echo "SOURCE_DATE_EPOCH: ${SOURCE_DATE_EPOCH:-unset}"
    construire_pour_empaqueter "$construction" >"$sortie/construction.log" 2>&1 \
        || { tail -n 40 "$sortie/construction.log"; echouer "the build failed"; }
    construire_paquet_debian "$construction" "$sortie"
    grep -F 'Package dated' "$sortie/cpack.log" || true
    echo "package: $paquet"
}

case "${1:-}" in
    --comparer) comparer "$2" "$3"; exit 0 ;;
    --construire) construire "$2" "$3"; exit 0 ;;
esac

exiger_outils git cmake cpack dpkg-deb ar tar cmp sha256sum
depot="$(git -C "$ici" rev-parse --show-toplevel)"
commit="$(git -C "$depot" rev-parse HEAD)"
date_du_commit="$(git -C "$depot" log -1 --format=%ct)"

travail="$(mktemp -d "${TMPDIR:-/tmp}/verlume-repro.XXXXXX")"
garder=0
trap '[ "$garder" = 1 ] || rm -rf "$travail"' EXIT
chmod 755 "$travail"

# copier DESTINATION [TAR OPTION...]: the last commit with its history's
# head, then the files as they are now over it, the new ones that git does
# not ignore included.
copier() {
    local destination=$1
    shift
    mkdir -p "$destination"
    git init -q "$destination"
    git -C "$destination" fetch -q --depth 1 "file://$depot" "$commit"
    git -C "$destination" checkout -q --detach FETCH_HEAD
    git -C "$depot" ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' fichier; do
        [ -e "$depot/$fichier" ] && printf '%s\0' "$fichier"
    done | tar -C "$depot" --null -T - -c | tar -C "$destination" -x "$@"
    git -C "$depot" ls-files -z --deleted | (cd "$destination" && xargs -0 -r rm -f --)
}

# The French locale, generated in the work folder when the system lacks it.
if locale -a | grep -qix 'fr_FR.utf-\?8'; then
    locale_b=fr_FR.UTF-8
elif command -v localedef >/dev/null && [ -d /usr/share/i18n/locales ]; then
    mkdir -p "$travail/locales"
    localedef --quiet -i fr_FR -f UTF-8 "$travail/locales/fr_FR.UTF-8" || true
    [ -d "$travail/locales/fr_FR.UTF-8" ] || echouer "localedef could not make fr_FR.UTF-8"
    export LOCPATH="$travail/locales"
    locale_b=fr_FR.UTF-8
else
    sauter "no fr_FR.UTF-8 locale and no way to make one (package locales)"
fi

# Sources at a short path and the build folder inside them, as README says;
# the second copy at a much longer path, with its build folder elsewhere.
sources_a="$travail/a"
construction_a="$sources_a/build"
sources_b="$travail/deuxieme-copie-des-sources-au-chemin-bien-plus-long/verlume"
construction_b="$travail/ailleurs/construction-hors-des-sources"
mkdir -p "$travail/sortie-a" "$travail/sortie-b" "$(dirname "$construction_b")"
# The first copy keeps the files' dates, the second dates them now.
copier "$sources_a"
copier "$sources_b" --touch

# The second build runs as another user when this script may switch to one.
comme_b=()
if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null; then
    mkdir -p "$travail/maison-b"
    chown -R nobody: "$travail/deuxieme-copie-des-sources-au-chemin-bien-plus-long" \
        "$travail/ailleurs" "$travail/sortie-b" "$travail/maison-b"
    comme_b=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups
             env HOME="$travail/maison-b")
else
    echo "not root: both builds run as $(id -un)"
fi

echo "== first build"
(umask 022
 env LC_ALL=C.UTF-8 LANG=C.UTF-8 TZ=UTC SOURCE_DATE_EPOCH="$date_du_commit" \
     "$sources_a/packaging/verifier_reproductible.sh" --construire "$construction_a" "$travail/sortie-a")
echo "== second build"
(umask 002
 "${comme_b[@]}" env -u SOURCE_DATE_EPOCH LC_ALL="$locale_b" LANG="$locale_b" TZ=Pacific/Kiritimati \
     "$sources_b/packaging/verifier_reproductible.sh" --construire "$construction_b" "$travail/sortie-b")

paquet_a=$(find "$travail/sortie-a" -maxdepth 1 -name '*.deb')
paquet_b=$(find "$travail/sortie-b" -maxdepth 1 -name '*.deb')
echo "== comparison"
sha256sum "$paquet_a" "$paquet_b"
if cmp "$paquet_a" "$paquet_b"; then
    echo "the two packages are identical, byte for byte"
    exit 0
fi
garder=1
comparer "$paquet_a" "$paquet_b"
echo "both builds are kept in $travail"
echouer "the two packages differ"
