# Sourced by every shell script of the project that checks for tools, skips a
# test or builds: one place for the skip code, the messages and the build.
# It sets no shell options of its own; the script that sources it does.

# Helpers that source it too (tests/sessions/sessions.sh) may come first.
[ -n "${SAUTER:-}" ] && return 0

# CTest's SKIP_RETURN_CODE for every test script of the project.
readonly SAUTER=77

# Ends the script as a skipped test, with the reason.
sauter() {
    echo "SKIP: $*"
    exit "$SAUTER"
}

# Ends the script as a failed test, with the reason.
echouer() {
    echo "FAILED: $*" >&2
    exit 1
}

# Skips the test when one of the named commands is missing.
exiger_outils() {
    local outil
    for outil in "$@"; do
        command -v "$outil" >/dev/null || sauter "$outil is missing (scripts/commun.sh installs it)"
    done
}

# attendre_que [--pendant SECONDS] COMMAND...: runs COMMAND every tenth of a
# second until it succeeds, for SECONDS at most (5 unless given); true as soon
# as it holds, else COMMAND's last status. The deadline is the clock's, not a
# count of tries, so a slow COMMAND on a busy machine does not stretch it.
attendre_que() {
    local pendant=5 fin
    if [ "$1" = --pendant ]; then pendant=$2; shift 2; fi
    fin=$(( ${EPOCHREALTIME/./} + pendant * 1000000 ))
    until "$@"; do
        (( ${EPOCHREALTIME/./} < fin )) || { "$@"; return; }
        sleep 0.1
    done
}

# Debian's own interpreter, where the python3-* packages install their
# modules (another python3 may come first on PATH).
readonly python_de_debian=/usr/bin/python3

# exiger_module_python MODULE PACKAGE: skips the test when that interpreter
# cannot import MODULE, which PACKAGE brings.
exiger_module_python() {
    "$python_de_debian" -c "import $1" 2>/dev/null || sauter "$2 is missing (scripts/commun.sh installs it)"
}

# configurer_et_construire FOLDER [CMAKE_OPTION...] [-- TARGET...]
# Configures FOLDER when it has no cache yet, or when packages were installed
# since its last configure (what a configure-time check left out may be there
# now); a later run keeps its cache. Then builds the named targets, or
# everything when none is named.
configurer_et_construire() {
    local dossier=$1 options=() cibles=()
    shift
    while [ $# -gt 0 ] && [ "$1" != -- ]; do options+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    cibles=("$@")
    # CMake leaves an unchanged cache as it was: this file tells when the
    # folder was last configured.
    local marque="$dossier/derniere-configuration"
    if [ ! -f "$dossier/CMakeCache.txt" ] || [ ! -f "$marque" ] || [ /var/lib/dpkg/status -nt "$marque" ]; then
        cmake -S "$(dirname "${BASH_SOURCE[0]}")/.." -B "$dossier" -DVERLUME_WERROR=ON "${options[@]}" \
            || echouer "cmake could not configure $dossier"
        touch "$marque"
    fi
    cmake --build "$dossier" --parallel "$(nproc)" ${cibles[@]+--target "${cibles[@]}"}
}

# construire_paquet_debian BUILD_FOLDER OUTPUT_FOLDER
# Builds the Debian package of a configured build folder with CPack into
# OUTPUT_FOLDER and sets $paquet to the .deb; CPack's log is shown only when
# it fails.
construire_paquet_debian() {
    local construction=$1 sortie=$2
    local journal="$sortie/cpack.log" paquets
    cpack -G DEB --config "$construction/CPackConfig.cmake" -B "$sortie" >"$journal" 2>&1 \
        || { cat "$journal"; echouer "cpack failed"; }
    mapfile -t paquets < <(find "$sortie" -maxdepth 1 -name '*.deb')
    [ ${#paquets[@]} -eq 1 ] \
        || echouer "cpack left ${#paquets[@]} .deb files in $sortie, one expected"
    paquet=${paquets[0]}
}
