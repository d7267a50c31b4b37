#!/usr/bin/env bash
# verifier.sh PROGRAMME SONDE: hardening-check must find every protection of
# Debian's hardening in PROGRAMME. Exits 77 (skipped) without hardening-check.
#
# Two allowances, each for a reason of its own:
# - control flow integrity is not asked: Debian 12's own start files (Scrt1.o,
#   crti.o) carry no IBT/SHSTK note, so no program linked on it can have one;
# - the game calls no libc function whose buffer size is known at compile
#   time, only memcpy/memmove on run-time sizes, which _FORTIFY_SOURCE cannot
#   check: there hardening-check says "only unprotected functions found".
#   That line is let through for those two functions alone, and only once
#   SONDE, built with the same flags, shows a checked call.
set -uo pipefail
programme=$1
sonde=$2

if ! command -v hardening-check >/dev/null; then
    echo "SKIP: hardening-check absent (paquet devscripts)"
    exit 77
fi

echec=0
rapport_sonde=$(hardening-check --nocfprotection "$sonde")
echo "$rapport_sonde"
if ! grep -q '^ Fortify Source functions: yes' <<<"$rapport_sonde"; then
    echo "ÉCHEC : la sonde n'appelle aucune fonction vérifiée, _FORTIFY_SOURCE manque"
    echec=1
fi

rapport=$(hardening-check --nocfprotection --verbose "$programme")
echo "$rapport"
while IFS= read -r ligne; do
    case "$ligne" in
    *"(ignored)") ;;
    *": no"*)
        if [[ "$ligne" == " Fortify Source functions: no, only unprotected functions found!" ]]; then
            continue
        fi
        echo "ÉCHEC : $ligne"
        echec=1
        ;;
    *"unprotected: "*)
        fonction=${ligne##*unprotected: }
        if [[ "$fonction" != memcpy && "$fonction" != memmove ]]; then
            echo "ÉCHEC : $fonction appelée sans vérification"
            echec=1
        fi
        ;;
    esac
done <<<"$rapport"
for attendu in "Position Independent Executable: yes" "Stack protected: yes" \
    "Read-only relocations: yes" "Immediate binding: yes"; do
    grep -qF " $attendu" <<<"$rapport" || { echo "ÉCHEC : « $attendu » manque"; echec=1; }
done
exit $echec
