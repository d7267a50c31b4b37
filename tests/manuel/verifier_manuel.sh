#!/usr/bin/env bash
# Every option and environment variable the manual page names must be one the
# game reads. The names are taken from the page's source: each word written
# as an option (\-platform) and each variable's name (capitals and
# underscores, and those the ENVIRONNEMENT section lists). The game is then
# started, with no display to open, with a spy preloaded that logs every
# variable the process asks for (espion_getenv.cpp): each variable must be
# among them; each option, given to the game, must change what it reads.
# Usage: verifier_manuel.sh PROGRAM SPY PAGE
source "$(dirname "$0")/../../pilotage/commun.sh"
set -euo pipefail
programme="$1" espion="$2" page="$3"
[ -f "$page" ] || echouer "no manual page at $page"

travail="$(mktemp -d "${TMPDIR:-/tmp}/verlume-manuel.XXXXXX")"
trap 'rm -rf "$travail"' EXIT

# The page's text without its comments.
source_de_la_page="$(grep -v '^\.\\"' "$page")"
# An option starts a word: qt6\-wayland (a package) or a hyphen inside a word
# is none.
mapfile -t options < <(grep -oE '(^|[^[:alnum:]\\])\\-\\?-?[a-z][a-z0-9-]*' <<<"$source_de_la_page" \
    | sed -E 's/^[^\\]//; s/\\-/-/g' | grep -E '^-' | sort -u)
mapfile -t variables < <({
    grep -oE '\b[A-Z][A-Z0-9]*(_[A-Z0-9]+)+\b' <<<"$source_de_la_page"
    # The ENVIRONNEMENT section's entries: the line after each .TP there.
    awk '/^\.SH/ { dans = ($2 == "ENVIRONNEMENT") } dans && apres { print } { apres = dans && /^\.TP/ }' <<<"$source_de_la_page" \
        | sed -E 's/^\.B[IR]* +//; s/"[^"]*"//g; s/[ ,]+/\n/g' | grep -E '^[A-Z][A-Z0-9_]+$'
} | sort -u)
echo "options named: ${options[*]:-none}" >&2
echo "variables named: ${variables[*]:-none}" >&2
[ ${#variables[@]} -gt 0 ] || echouer "no variable found in the page's ENVIRONNEMENT section: the extraction is broken"
grep -q '^\.SH OPTIONS' "$page" && [ ${#options[@]} -eq 0 ] \
    && echouer "the page has an OPTIONS section, but no option was found in it: the extraction is broken"

# lancer JOURNAL ARGUMENT...: the game in a Wayland session whose compositor
# is missing, with no X server: it looks for both, then says it has no
# display and stops with status 1.
lancer() {
    local journal=$1 sortie etat=0
    shift
    : >"$journal"
    sortie="$(env -i PATH="$PATH" HOME="$travail" XDG_RUNTIME_DIR="$travail" \
        XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=verlume-no-compositor \
        VERLUME_JOURNAL_DE_L_ENVIRONNEMENT="$journal" LD_PRELOAD="$espion" \
        timeout 60 "$programme" "$@" 2>&1)" || etat=$?
    [ "$etat" = 1 ] || echouer "verlume $* with no display: exit status $etat, expected 1; it said: $sortie"
    sort -u -o "$journal" "$journal"
}

lancer "$travail/sans-option"
[ -s "$travail/sans-option" ] || echouer "the spy logged nothing: is $espion preloaded?"
echecs=0
for variable in "${variables[@]}"; do
    if grep -qxF "$variable" "$travail/sans-option"; then
        echo "PASS $variable: read by the game" >&2
    else
        echo "FAILED $variable: named by the page, never read by the game" >&2
        echecs=$((echecs + 1))
    fi
done
for option in "${options[@]}"; do
    # Every option of the page takes a value; xcb is one that every Qt has.
    lancer "$travail/avec$option" "$option" xcb
    if cmp -s "$travail/sans-option" "$travail/avec$option"; then
        echo "FAILED $option: named by the page, the game reads the same with it as without" >&2
        echecs=$((echecs + 1))
    else
        echo "PASS $option: the game reads otherwise with it (variables no longer read: $(comm -23 "$travail/sans-option" "$travail/avec$option" | tr '\n' ' '))" >&2
    fi
done
[ "$echecs" -eq 0 ] || echouer "$echecs names of the manual page are not read by the game"
echo "every option and variable of the manual page is read by the game" >&2
