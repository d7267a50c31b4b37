# Sourced by ./scripts/jouer and ./scripts/tester: the Debian packages each one
# needs, and their installation when some are missing; also where each builds
# and the shared helpers (pilotage/commun.sh).
set -euo pipefail

racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The play command's build, and the test command's: a folder each, so that
# going from one command to the other rebuilds nothing (the tests' build has
# warnings as errors, the player's does not).
construction="$racine/build"
construction_des_tests="$racine/build-tests"
source "$racine/pilotage/commun.sh"

# What building and running the game needs, from Debian 12.
paquets_du_jeu=(
    cmake ninja-build g++ pkgconf libfontconfig-dev libwayland-dev
    qt6-base-dev qt6-base-private-dev qt6-wayland qt6-wayland-dev
)

# What the tests, the packaging checks and the measures need on top.
paquets_des_tests=(
    xvfb xauth openbox xdotool wmctrl x11-utils imagemagick dbus
    desktop-file-utils appstream appstream-compose librsvg2-common man-db groff-base
    dpkg-dev debhelper build-essential fakeroot file lintian
    diffoscope-minimal locales
    devscripts
    libbenchmark-dev valgrind time fontconfig
    strace x11-apps
    at-spi2-core python3-pyatspi x11-xserver-utils
    weston orca
    mutter xwayland sway pipewire wireplumber gstreamer1.0-pipewire gstreamer1.0-tools
    kwin-wayland kwin-style-breeze plasma-wayland-protocols
    gnome-shell gnome-settings-daemon gnome-mines sgt-puzzles python3-xlib
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good python3-dbus python3-gi
    python3-fonttools fonts-liberation2 fonts-urw-base35
)

# What the package's checks run by hand need (packaging/construire_en_chroot.sh,
# autopkgtest, reprotest); the test command does not run them.
paquets_des_verifications_a_la_main=(
    sbuild mmdebstrap uidmap autopkgtest
    reprotest faketime disorderfs
)

# installer_ce_qui_manque PACKAGE...: installs the named packages that are
# not installed yet, and nothing when all are.
installer_ce_qui_manque() {
    local manquants=() paquet
    for paquet in "$@"; do
        dpkg-query -W -f='${db:Status-Status}' "$paquet" 2>/dev/null | grep -qx installed \
            || manquants+=("$paquet")
    done
    [ ${#manquants[@]} -eq 0 ] && return 0
    echo "Installing: ${manquants[*]}" >&2
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq || echouer "apt-get update failed"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${manquants[@]}" || echouer "could not install ${manquants[*]}"
}
