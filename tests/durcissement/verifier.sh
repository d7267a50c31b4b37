#!/usr/bin/env bash
# verifier.sh PROGRAMME SONDE: hardening-check must find every protection of
# Debian's hardening in PROGRAMME. Skipped without hardening-check.
#
# Two allowances, each for a reason of its own:
# - control flow integrity is not asked: Debian 12's own start files (Scrt1.o,
#   crti.o) carry no IBT/SHSTK note, so no program linked on it can have one;
# - the game calls memcpy/memmove on run-time sizes, which _FORTIFY_SOURCE
#   cannot check, and poll/recv/read (the window system's probes, and a
#   server's state read from /proc) on one pollfd, a one-byte buffer and a
#   buffer read up to its own size, which the compiler checks once and for
#   all, so that the plain call stays: there hardening-check says
#   "unprotected". That is let through for those five functions alone, and
#   only once SONDE, built with the same flags, shows a checked call.
# and one check that does not apply: Debian 13's hardening-check looks for
# branch protection (AArch64's BTI and PAC) on every architecture; it is
# asked only on arm64.
set -uo pipefail
source "$(dirname "$0")/../../pilotage/commun.sh"
programme=$1
sonde=$2
exiger_outils hardening-check

# Every finding is told before the test fails.
echec=0
signaler() {
    echo "FAILED: $*" >&2
    echec=1
}

sans=(--nocfprotection)
aide="$(hardening-check --help 2>&1 || true)"
if grep -q -- --nobranchprotection <<<"$aide" && [ "$(dpkg --print-architecture 2>/dev/null)" != arm64 ]; then
    sans+=(--nobranchprotection)
fi

rapport_sonde=$(hardening-check "${sans[@]}" "$sonde")
echo "$rapport_sonde" >&2
if ! grep -q '^ Fortify Source functions: yes' <<<"$rapport_sonde"; then
    signaler "the probe calls no checked function: _FORTIFY_SOURCE is missing"
fi

rapport=$(hardening-check "${sans[@]}" --verbose "$programme")
echo "$rapport" >&2
while IFS= read -r ligne; do
    case "$ligne" in
    *"(ignored)") ;;
    *": no"*)
        if [[ "$ligne" == " Fortify Source functions: no, only unprotected functions found!" ]]; then
            continue
        fi
        signaler "$ligne"
        ;;
    *"unprotected: "*)
        fonction=${ligne##*unprotected: }
        if [[ "$fonction" != memcpy && "$fonction" != memmove && "$fonction" != poll && "$fonction" != recv
              && "$fonction" != read ]]; then
            signaler "$fonction called unchecked"
        fi
        ;;
    esac
done <<<"$rapport"
for attendu in "Position Independent Executable: yes" "Stack protected: yes" \
    "Read-only relocations: yes" "Immediate binding: yes"; do
    grep -qF " $attendu" <<<"$rapport" || signaler "\"$attendu\" is missing"
done
[ "$echec" -eq 0 ] || echouer "the program lacks some of Debian's hardening"
