# Shared by ./scripts/jouer and ./scripts/tester: installs the Debian packages
# that are missing, then configures and builds the game in build/.
set -euo pipefail

racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
construction="$racine/build"

# Everything the build, the game and the tests need, from Debian 12.
paquets=(
    cmake g++ make pkgconf libfontconfig-dev
    qt6-base-dev
    fonts-liberation2 fonts-urw-base35
    xvfb xauth openbox xdotool wmctrl x11-utils imagemagick dbus
    qt6-wayland
    desktop-file-utils appstream appstream-compose man-db groff-base
    dpkg-dev fakeroot file lintian
    devscripts
    libbenchmark-dev valgrind time fontconfig
    strace x11-apps
    at-spi2-core python3-pyatspi x11-xserver-utils
    orca weston
)

installer_ce_qui_manque() {
    local manquants=()
    for p in "${paquets[@]}"; do
        dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null | grep -qx installed \
            || manquants+=("$p")
    done
    [ ${#manquants[@]} -eq 0 ] && return 0
    echo "Installation de : ${manquants[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${manquants[@]}"
}

construire() {
    if [ ! -f "$construction/CMakeCache.txt" ]; then
        cmake -S "$racine" -B "$construction" -DVERLUME_WERROR=ON "$@"
    fi
    cmake --build "$construction" --parallel "$(nproc)"
}
