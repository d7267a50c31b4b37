#!/usr/bin/env bash
# The play and test commands configure a build folder again only when what its
# build depends on changed: the state or version of a package of their lists,
# an option they give, or the generator (a folder made with another starts
# afresh). Checked with the project's own configure-and-build
# (pilotage/commun.sh, copied next to a one-line project that configures in a
# moment) and a dpkg database of its own (DPKG_ADMINDIR), whose packages each
# case changes.
set -euo pipefail
ici="$(cd "$(dirname "$0")" && pwd)"
travail="$(mktemp -d "${TMPDIR:-/tmp}/verlume-configuration.XXXXXX")"
trap 'rm -rf "$travail"' EXIT

mkdir -p "$travail/projet/pilotage" "$travail/dpkg"
cp "$ici/../pilotage/commun.sh" "$travail/projet/pilotage/"
cat >"$travail/projet/CMakeLists.txt" <<'FIN'
cmake_minimum_required(VERSION 3.25)
project(essai NONE)
option(VERLUME_WERROR "" OFF)
FIN
# The copy only: its configure-and-build configures the project beside it.
source "$travail/projet/pilotage/commun.sh"
exiger_outils cmake ninja make dpkg-query

export DPKG_ADMINDIR="$travail/dpkg"
statut="$DPKG_ADMINDIR/status"
# paquet NAME VERSION: a stanza of an installed package.
paquet() {
    printf 'Package: %s\nStatus: install ok installed\nVersion: %s\nArchitecture: amd64\n' "$1" "$2"
    printf 'Maintainer: Nobody <nobody@example.org>\nDescription: a package of this test\n\n'
}
{ paquet cmake 3.25.1-1; paquet g++ 4:12.2.0-3; paquet weston 10.0.1-1; } >"$statut"
# sans_paquet NAME: the database without that package.
sans_paquet() {
    awk -v nom="$1" 'BEGIN { RS = ""; ORS = "\n\n" } index($0, "Package: " nom "\n") != 1' "$statut" >"$statut.neuf"
    mv "$statut.neuf" "$statut"
}

dossier="$travail/construction"
echecs=0
# cas NAME EXPECTED [CMAKE_OPTION...]: runs the configure-and-build with the
# packages of $suivis and checks whether it configured (yes) or not (no).
cas() {
    local nom=$1 attendu=$2 sortie obtenu=no
    shift 2
    paquets_de_la_construction=("${suivis[@]}")
    sortie="$(configurer_et_construire "$dossier" "$@" 2>&1)" || { echo "$sortie" >&2; echouer "$nom: the build failed"; }
    grep -q '^Configuring ' <<<"$sortie" && obtenu=yes
    if [ "$obtenu" = "$attendu" ]; then
        echo "PASS $nom (configured: $obtenu)" >&2
    else
        echo "FAILED $nom: configured $obtenu, expected $attendu" >&2
        echo "$sortie" | sed 's/^/    /' >&2
        echecs=$((echecs + 1))
    fi
}

suivis=(cmake g++)
cas first-build yes
cas nothing-changed no
paquet sans-rapport 1.0-1 >>"$statut"
cas unrelated-package-installed no
sed -i 's/^Version: 3.25.1-1$/Version: 3.25.1-2/' "$statut"
cas followed-package-upgraded yes
cas same-packages-again no
cas warnings-as-errors-asked yes -DVERLUME_WERROR=ON
cas same-option-again no -DVERLUME_WERROR=ON
cas no-option-keeps-the-cache no
suivis=(cmake g++ weston)
cas longer-list-first-time yes
suivis=(cmake g++)
cas shorter-list-after-longer no
sed -i 's/^Version: 10.0.1-1$/Version: 10.0.1-2/' "$statut"
cas package-followed-by-the-other-list-only no
suivis=(cmake g++ weston)
cas the-other-list-sees-it yes
suivis=(cmake g++ orca)
cas package-not-known-to-dpkg yes
cas package-still-not-known no
sans_paquet g++
cas followed-package-removed yes
paquet orca 43.1-1 >>"$statut"
cas unknown-package-installed yes
rm "$dossier/CMakeCache.txt"
cas cache-removed yes
# A folder of an earlier layout, configured by hand or by Makefiles: CMake
# refuses another generator on its cache, so the scripts start it afresh.
rm -rf "$dossier"
cmake -S "$travail/projet" -B "$dossier" -G "Unix Makefiles" >/dev/null
cas made-by-another-generator yes
grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$dossier/CMakeCache.txt" \
    || { echo "FAILED made-by-another-generator: $(grep '^CMAKE_GENERATOR:' "$dossier/CMakeCache.txt")" >&2; echecs=$((echecs + 1)); }
cas generator-kept no

[ "$echecs" -eq 0 ] || echouer "$echecs cases failed"
echo "every case as expected" >&2
