# The harness's one shell file, which the commands share: the skip and failure
# of a test, the checks for tools, the one way to wait for a condition, and the
# one way to configure and build (also the Debian package's build). Sourced by
# the commands of scripts/ (through scripts/paquets.sh), the test scripts,
# pilotage/sessions/, bench/, outils/ and packaging/. It sets no shell options of its own; the
# script that sources it does.

# Sourced once: pilotage/sessions/sessions.sh sources it too.
[ -n "${SAUTER:-}" ] && return 0

# CTest's SKIP_RETURN_CODE for every test script of the project.
readonly SAUTER=77

# Ends the script as a skipped test, with the reason.
sauter() {
    echo "SKIP: $*" >&2
    exit "$SAUTER"
}

# Ends the script as a failed test, with the reason (and the subject, when
# the script names one in sujet_de_l_echec).
echouer() {
    echo "FAILED${sujet_de_l_echec:+ ($sujet_de_l_echec)}: $*" >&2
    exit 1
}

# Skips the test when one of the named commands is missing.
exiger_outils() {
    local outil
    for outil in "$@"; do
        command -v "$outil" >/dev/null || sauter "$outil is missing (scripts/paquets.sh installs it)"
    done
}

# attendre_que [--pendant SECONDS] COMMAND...: runs COMMAND every tenth of a
# second until it succeeds, for SECONDS at most (60 unless given); true as
# soon as it holds, else COMMAND's last status. The deadline is the clock's,
# not a count of tries, so a slow COMMAND on a busy machine does not stretch
# it. The bound only catches a hang: it holds on a machine loaded far beyond
# its cores.
attendre_que() {
    local pendant=60 fin
    if [ "$1" = --pendant ]; then pendant=$2; shift 2; fi
    fin=$(( ${EPOCHREALTIME/./} + pendant * 1000000 ))
    until "$@"; do
        (( ${EPOCHREALTIME/./} < fin )) || { "$@"; return; }
        sleep 0.1
    done
}

# True while process $1 runs (an ended one not yet waited for is a zombie).
# The state follows the last ")" of the line (a name may hold one); the file
# is read once, as the process may end between two reads.
en_vie() {
    local ligne etat
    ligne=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    etat=${ligne##*) }
    [ -n "$ligne" ] && [ "${etat:0:1}" != Z ]
}
parti() { ! en_vie "$1"; }

# finir_le_processus PID NAME: SIGTERM, then SIGKILL should it still run after
# attendre_que's bound (said in a line), then reaped when it is a child.
finir_le_processus() {
    kill "$1" 2>/dev/null || true
    attendre_que parti "$1" || { echo "$2 ignored SIGTERM" >&2; kill -KILL "$1" 2>/dev/null; }
    wait "$1" 2>/dev/null || true
}

# Debian's own interpreter, where the python3-* packages install their
# modules (another python3 may come first on PATH).
readonly python_de_debian=/usr/bin/python3

# exiger_module_python MODULE PACKAGE: skips the test when that interpreter
# cannot import MODULE, which PACKAGE brings.
exiger_module_python() {
    "$python_de_debian" -c "import $1" 2>/dev/null || sauter "$2 is missing (scripts/paquets.sh installs it)"
}

# empreinte_des_paquets PACKAGE...: one line per package with its state and
# version as dpkg has them ("g++ installed 4:12.2.0-3", "weston unknown"),
# sorted.
empreinte_des_paquets() {
    [ $# -gt 0 ] || return 0
    { dpkg-query -W -f='${Package} ${db:Status-Status} ${Version}\n' "$@" 2>/dev/null || true
      printf '%s unknown\n' "$@"
    } | LC_ALL=C sort -s -k1,1 | awk '$1 != vu { print; vu = $1 }' | LC_ALL=C sort
}

# options_dans_le_cache FOLDER CMAKE_OPTION...: true when the folder's cache
# already holds every -DNAME[:TYPE]=VALUE given, as given.
options_dans_le_cache() {
    local cache="$1/CMakeCache.txt" option nom valeur
    shift
    for option in "$@"; do
        [[ $option =~ ^-D([A-Za-z0-9_]+)(:[A-Z]+)?=(.*)$ ]] || return 1
        nom=${BASH_REMATCH[1]} valeur=${BASH_REMATCH[3]}
        grep -qxF -e "$nom:BOOL=$valeur" -e "$nom:STRING=$valeur" -e "$nom:PATH=$valeur" \
            -e "$nom:FILEPATH=$valeur" -e "$nom:UNINITIALIZED=$valeur" "$cache" || return 1
    done
}

# Every build of the project's scripts: Ninja runs on every core by itself,
# so a bare "cmake --build FOLDER" in such a folder does too.
readonly generateur=Ninja

# generateur_du_cache FOLDER: the generator FOLDER was configured with.
generateur_du_cache() {
    sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$1/CMakeCache.txt"
}

# raison_de_configurer FOLDER CMAKE_OPTION...: prints why FOLDER must be
# configured, nothing when its last configure saw what the build depends on
# now: the same generator, the same state and version of each package of
# paquets_de_la_construction (set by the caller; none when unset), and the
# options given.
raison_de_configurer() {
    local dossier=$1
    shift
    local empreinte="$dossier/empreinte-des-paquets"
    if [ ! -f "$dossier/CMakeCache.txt" ]; then
        echo "no cache yet"
    elif [ "$(generateur_du_cache "$dossier")" != "$generateur" ]; then
        echo "made by the $(generateur_du_cache "$dossier") generator, now $generateur"
    elif [ ! -f "$empreinte" ]; then
        echo "not configured by this script yet"
    elif ! options_dans_le_cache "$dossier" "$@"; then
        echo "options changed: $*"
    else
        local changes
        changes="$(LC_ALL=C comm -23 <(empreinte_des_paquets ${paquets_de_la_construction[@]+"${paquets_de_la_construction[@]}"}) \
                            "$empreinte" | cut -d' ' -f1 | tr '\n' ' ')"
        [ -z "$changes" ] || echo "packages changed since the last configure: $changes"
    fi
}

# configurer_et_construire [--sources DIR] FOLDER [CMAKE_OPTION...] [-- TARGET...]
# Configures FOLDER from the sources in DIR (the project's unless given) when
# raison_de_configurer gives a reason (what a configure-time check found or
# left out may have changed); otherwise the
# folder keeps its configuration, and a package outside the build's lists
# changes nothing. Then builds the named targets, or everything when none is
# named.
configurer_et_construire() {
    local sources
    sources="$(dirname "${BASH_SOURCE[0]}")/.."
    if [ "$1" = --sources ]; then sources=$2; shift 2; fi
    local dossier=$1 options=() cibles=()
    shift
    while [ $# -gt 0 ] && [ "$1" != -- ]; do options+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    cibles=("$@")
    local raison
    raison="$(raison_de_configurer "$dossier" ${options[@]+"${options[@]}"})"
    if [ -n "$raison" ]; then
        echo "Configuring $dossier ($raison)" >&2
        local empreinte="$dossier/empreinte-des-paquets" suivis=()
        # The packages of every earlier configure stay followed: this one saw
        # them too.
        [ -f "$empreinte" ] && mapfile -t suivis < <(cut -d' ' -f1 "$empreinte")
        rm -f "$empreinte"
        # CMake keeps a folder's generator: another one starts from a new cache.
        if [ -f "$dossier/CMakeCache.txt" ] && [ "$(generateur_du_cache "$dossier")" != "$generateur" ]; then
            rm -rf "$dossier/CMakeCache.txt" "$dossier/CMakeFiles"
        fi
        cmake -S "$sources" -B "$dossier" -G "$generateur" ${options[@]+"${options[@]}"} \
            || echouer "cmake could not configure $dossier"
        empreinte_des_paquets ${paquets_de_la_construction[@]+"${paquets_de_la_construction[@]}"} \
            ${suivis[@]+"${suivis[@]}"} >"$empreinte"
    fi
    cmake --build "$dossier" --parallel "$(nproc)" ${cibles[@]+--target "${cibles[@]}"}
}

# construire_pour_jouer FOLDER: the play command's build, the game and what
# its installation needs (cmake --install), and nothing else: no test nor
# benchmark is even configured there; warnings stay warnings.
construire_pour_jouer() {
    configurer_et_construire "$1" -DVERLUME_WERROR=OFF -DBUILD_TESTING=OFF \
        -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -- verlume verlume_documentation
}

# construire_pour_tester FOLDER [CMAKE_OPTION...]: the test command's build
# of everything, warnings as errors.
construire_pour_tester() {
    local dossier=$1
    shift
    configurer_et_construire "$dossier" -DVERLUME_WERROR=ON "$@"
}

# prefixe_d_installation FOLDER: where cmake --install of FOLDER installs.
prefixe_d_installation() {
    local prefixe
    prefixe="$(sed -n 's/^CMAKE_INSTALL_PREFIX:[A-Z]*=//p' "$1/CMakeCache.txt" 2>/dev/null)"
    echo "${prefixe:-/usr/local}"
}

# inscriptible FOLDER: true when FOLDER, or the first of its parents that
# exists, is writable.
inscriptible() {
    local dossier=$1
    while [ ! -e "$dossier" ]; do dossier="$(dirname -- "$dossier")"; done
    [ -w "$dossier" ]
}

# en_root_si_besoin FOLDER PROGRAM...: runs PROGRAM as it is when FOLDER can
# be written to, else as root through sudo. So the same command works for
# root, who may have no sudo, and for a user who has it.
en_root_si_besoin() {
    local dossier=$1
    shift
    if inscriptible "$dossier"; then
        "$@"
    else
        sudo "$@"
    fi
}

# copier_l_arbre FOLDER: copies the project's files into FOLDER (which must
# exist) as the tree holds them now: tracked or new, uncommitted changes
# included, but none that git ignores (build folders). The files a source
# package is made of.
copier_l_arbre() {
    local sources
    sources="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    git -C "$sources" rev-parse --is-inside-work-tree >/dev/null 2>&1 \
        || echouer "$sources is not a git tree: its files are the ones git knows"
    (cd "$sources" && git ls-files -z --cached --others --exclude-standard \
        | while IFS= read -r -d '' fichier; do [ -e "$fichier" ] && printf '%s\0' "$fichier"; done \
        | xargs -0 cp -P --parents -t "$1")
}
