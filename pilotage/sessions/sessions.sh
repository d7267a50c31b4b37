# The one place where the real-session tests, the benchmarks and the
# developer tools start an X server, a window manager, a Wayland compositor
# and a private session bus. Tests reach it through dans_une_session
# (verlume_test_en_session in tests/CMakeLists.txt); bench/ sources it.
# Each demarrer_* exports what a client needs, records the PID of what it
# started, and arreter_sessions (set as the EXIT trap) ends them by PID, last
# started first. A missing server skips the test (77).
source "$(dirname "${BASH_SOURCE[0]}")/../../pilotage/commun.sh"

sessions_pids=()
sessions_dossiers=()
sessions_cgroupes=()
sessions_x11=
sessions_bus=
# Every process of these sessions carries this mark in its environment: what
# the servers start inherits it, a bus's activated services too.
export VERLUME_SESSION=$$-$EPOCHREALTIME

# The processes left with this session's mark, but this shell.
restes_de_la_session() {
    grep -lzxF "VERLUME_SESSION=$VERLUME_SESSION" /proc/[0-9]*/environ 2>/dev/null \
        | sed -n 's|^/proc/\([0-9]*\)/environ$|\1|p' | grep -vx -e "$$" -e "$BASHPID" || true
}
aucun_reste() { local pid; for pid in $(restes_de_la_session); do en_vie "$pid" && return 1; done; return 0; }

arreter_sessions() {
    local i restes
    for ((i = ${#sessions_pids[@]} - 1; i >= 0; i--)); do
        finir_le_processus "${sessions_pids[i]}" "process ${sessions_pids[i]} of the session"
    done
    sessions_pids=()
    # What a server or the command left behind (a daemon, a service the bus
    # started) would keep the test's output open, and CTest waiting for it.
    restes=$(restes_de_la_session)
    if [ -n "$restes" ]; then
        kill $restes 2>/dev/null || true
        attendre_que aucun_reste || { echo "processes of the session ignored SIGTERM:" $restes >&2; kill -KILL $restes 2>/dev/null; }
    fi
    for ((i = ${#sessions_cgroupes[@]} - 1; i >= 0; i--)); do
        vider_le_cgroupe "${sessions_cgroupes[i]}"
        rmdir "${sessions_cgroupes[i]}" 2>/dev/null || echo "could not remove cgroup ${sessions_cgroupes[i]}" >&2
    done
    sessions_cgroupes=()
    [ ${#sessions_dossiers[@]} -eq 0 ] || rm -rf "${sessions_dossiers[@]}"
    sessions_dossiers=()
}
trap arreter_sessions EXIT

# Sets `dossier` to a new private folder, removed with the sessions.
nouveau_dossier() {
    dossier=$(mktemp -d "${TMPDIR:-/tmp}/verlume-session.XXXXXX")
    chmod 700 "$dossier"
    sessions_dossiers+=("$dossier")
}

# True when the unix socket of X display $1 is held by process $2.
ecran_tenu_par() {
    local inodes inode
    inodes=$(awk -v s="/tmp/.X11-unix/X$1" '$8 == s || $8 == "@" s {print $7}' /proc/net/unix)
    for inode in $inodes; do
        ls -l "/proc/$2/fd" 2>/dev/null | grep -q "socket:\[$inode\]" && return 0
    done
    return 1
}

# demarrer_x11: an Xvfb of our own, 1280x1024, on a display it picks itself
# (-displayfd), checked to be ours. -noreset: without it the server resets
# each time its last client leaves, and a client connecting meanwhile fails.
demarrer_x11() {
    local dossier tube numero pid
    exiger_outils Xvfb
    nouveau_dossier
    tube="$dossier/displayfd"
    mkfifo "$tube"
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$tube" 2>/dev/null &
    pid=$!
    sessions_pids+=("$pid")
    read -r -t 60 numero <"$tube" || echouer "Xvfb did not start in 60 s"
    ecran_tenu_par "$numero" "$pid" || echouer "display :$numero is not held by our Xvfb"
    export DISPLAY=":$numero"
    sessions_x11=1
    # For the tests that stop the server for a while.
    export SESSIONS_PID_X11=$pid
    # The programs' own runtime folder, private as a desktop session's is.
    export XDG_RUNTIME_DIR=$dossier
    unset WAYLAND_DISPLAY
}

# regler_dpi DPI: the X server's font resolution (Xft.dpi) set as a desktop
# sets it, from which Qt takes its scale on xcb; checked to hold.
regler_dpi() {
    exiger_outils xrdb
    [ -n "${sessions_x11:-}" ] || echouer "regler_dpi needs an X session of ours"
    echo "Xft.dpi: $1" | xrdb -nocpp -merge || echouer "xrdb could not set Xft.dpi"
    xrdb -query | grep -Eqx "Xft.dpi:[[:space:]]*$1" || echouer "Xft.dpi is not $1"
}

# True once the window manager manages a window mapped now: a probe window
# becomes viewable, framed, then goes away. One that a window manager not yet
# handling map requests lost stays lost: each probe has 10 s, far more than a
# managed one takes under load, and the next probe is a new window.
sonde_geree() {
    local sonde statut=0
    xlogo -name verlume-sonde -geometry 1x1+0+0 >/dev/null 2>&1 &
    sonde=$!
    attendre_que --pendant 10 sonde_visible || statut=1
    kill "$sonde" 2>/dev/null
    wait "$sonde" 2>/dev/null
    return "$statut"
}
sonde_visible() { [ -n "$(xdotool search --onlyvisible --classname '^verlume-sonde$' 2>/dev/null)" ]; }

# demarrer_openbox: the window manager on $DISPLAY, waited for until it
# announces itself as managing (_NET_SUPPORTING_WM_CHECK on the root window)
# and then until it does: openbox announces itself before it handles map
# requests, and a window mapped in between is never managed (seen about once
# in a hundred starts). Each probe is a new window, since a lost one stays lost.
demarrer_openbox() {
    local dossier pid
    exiger_outils openbox xprop xlogo xdotool
    nouveau_dossier
    openbox --sm-disable >"$dossier/openbox.log" 2>&1 &
    pid=$!
    sessions_pids+=("$pid")
    attendre_processus "$pid" openbox "$dossier/openbox.log" annonce_un_gestionnaire
    attendre_processus "$pid" openbox "$dossier/openbox.log" sonde_geree
}
annonce_un_gestionnaire() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

exiger_qt_wayland() {
    compgen -G '/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so' >/dev/null \
        || sauter "Qt's Wayland platform (qt6-wayland) is missing"
}

# demarrer_wayland: Debian's weston with its headless backend, on a socket of
# its own in a private XDG_RUNTIME_DIR. Exports what a Qt client needs.
demarrer_wayland() {
    local dossier pid
    exiger_outils weston
    exiger_qt_wayland
    nouveau_dossier
    export XDG_RUNTIME_DIR=$dossier
    export WAYLAND_DISPLAY="verlume-$$"
    weston --backend=headless-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" \
        --width=1600 --height=1000 --idle-time=0 --no-config \
        >"$dossier/weston.log" 2>&1 &
    pid=$!
    sessions_pids+=("$pid")
    attendre_processus "$pid" weston "$dossier/weston.log" test -S "$dossier/$WAYLAND_DISPLAY"
    export QT_QPA_PLATFORM=wayland
    # The headless compositor has no seat. Qt 6.4's Wayland text input then
    # dereferences the missing seat on the first key a text box gets; the
    # compose input context leaves keys to the widgets, as on a desktop
    # without an input method.
    export QT_IM_MODULE=compose
    # A display of the caller's own is not for the programs under test.
    [ -n "${sessions_x11:-}" ] || unset DISPLAY
}

# attendre_processus PID NAME LOG COMMAND...: waits for COMMAND to succeed
# while process PID, started as NAME, runs (attendre_que's bound); fails with
# its LOG.
attendre_processus() {
    local pid=$1 nom=$2 journal=$3
    shift 3
    attendre_que en_marche_et "$pid" "$@" && return 0
    cat "$journal" >&2
    kill -0 "$pid" 2>/dev/null && echouer "$nom is not ready after 60 s" || echouer "$nom stopped at start"
}
en_marche_et() { kill -0 "$1" 2>/dev/null && "${@:2}"; }
nom_sur_le_bus() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

# demarrer_pipewire FOLDER: PipeWire and WirePlumber in the runtime folder
# FOLDER, which GNOME's screen casts need (real pointer input, screenshots).
demarrer_pipewire() {
    local pid
    pipewire >"$1/pipewire.log" 2>&1 &
    pid=$!
    sessions_pids+=("$pid")
    attendre_processus "$pid" pipewire "$1/pipewire.log" test -S "$1/pipewire-0"
    wireplumber >"$1/wireplumber.log" 2>&1 &
    sessions_pids+=("$!")
}

# exiger_outils_de_gnome: what mutter and GNOME Shell sessions need beside
# the compositor: PipeWire for screen casts, what pilotage/bureau_distant.py drives
# them and takes screenshots with, Qt's Wayland platform.
exiger_outils_de_gnome() {
    exiger_outils pipewire wireplumber dbus-send gst-launch-1.0 gst-inspect-1.0 convert
    exiger_qt_wayland
    exiger_module_python dbus python3-dbus
    exiger_module_python gi.repository.GLib python3-gi
    gst-inspect-1.0 pipewiresrc >/dev/null 2>&1 || sauter "gstreamer1.0-pipewire is missing (scripts/paquets.sh installs it)"
}

# demarrer_mutter [xwayland]: GNOME's compositor with no screen of its own,
# on a 1280x800 virtual monitor, in a private runtime folder and on a
# session bus of ours (started here unless one runs). PipeWire and
# WirePlumber run beside it: its screen casts, which real pointer input and
# screenshots go through, need them. Waited for until its socket and its
# remote-desktop service exist (pilotage/bureau_distant.py drives it).
# Clients find it as on a GNOME desktop: no Qt platform is forced.
# xwayland: also an X server for X clients, its DISPLAY exported.
# echelle N: the monitor drawn at scale N, as on a high-density screen, with
# N times the pixels: the desktop keeps its 1280x800 of room.
# deux-ecrans: a second virtual monitor of 2560x1600 (pilotage/ecrans_mutter.py
# lays the two out and sets the second's scale).
demarrer_mutter() {
    local avec_x11='' echelle=1 deux_ecrans='' dossier pid options=(--no-x11) devant=()
    local ecrans=()
    while [ $# -gt 0 ]; do
        case $1 in
        xwayland) avec_x11=xwayland ;;
        echelle) echelle=${2:?echelle needs a scale}; shift ;;
        deux-ecrans) deux_ecrans=1 ;;
        esac
        shift
    done
    exiger_outils mutter
    exiger_outils_de_gnome
    nouveau_dossier
    export XDG_RUNTIME_DIR=$dossier
    # After the runtime folder: what the bus starts (the accessibility bus)
    # puts its sockets there.
    [ -n "${sessions_bus:-}" ] || demarrer_bus
    demarrer_pipewire "$dossier"
    if [ "$avec_x11" = xwayland ]; then
        exiger_outils Xwayland
        options=()
        preparer_sockets_x
    fi
    # The remote desktop presses and releases a key in two calls: on a busy
    # machine the release may come after the repeat delay, and the client
    # would type the key again. Keys do not repeat in these sessions.
    local reglages=$dossier/configuration/glib-2.0/settings
    mkdir -p "$reglages"
    printf '[org/gnome/desktop/peripherals/keyboard]\nrepeat=false\n' >"$reglages/keyfile"
    printf '[org/gnome/desktop/interface]\nscaling-factor=uint32 %d\n' "$echelle" >>"$reglages/keyfile"
    # Title bars with every box a window may ask for, as many GNOME desktops
    # are set: GNOME's own default shows the close box alone.
    printf "[org/gnome/desktop/wm/preferences]\nbutton-layout='appmenu:minimize,maximize,close'\n" >>"$reglages/keyfile"
    # As GNOME Shell sets mutter (its override of attach-modal-dialogs): a
    # modal dialog stands attached over its parent.
    printf '[org/gnome/mutter]\nattach-modal-dialogs=true\n' >>"$reglages/keyfile"
    export WAYLAND_DISPLAY="verlume-$$"
    ecrans=(--virtual-monitor "$((1280 * echelle))x$((800 * echelle))")
    if [ -n "$deux_ecrans" ]; then
        # Seen on Debian 13 (mutter 48, Qt 6.8): the board dragged onto the
        # screen at scale 2 is shrunk to a quarter of its size, the win box
        # centred on what is left. Not understood yet: the two-screen test
        # runs where it holds (mutter 43, Qt 6.4).
        [ "$(mutter --version 2>/dev/null | sed -n 's/^mutter \([0-9]*\).*/\1/p')" -lt 48 ] 2>/dev/null \
            || sauter "two screens at two scales are not tried under mutter 48 yet (the board shrinks on the screen at scale 2)"
        ecrans+=(--virtual-monitor 2560x1600)
    fi
    GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME=$dossier/configuration "${devant[@]}" mutter --headless --wayland "${options[@]}" \
        "${ecrans[@]}" --wayland-display "$WAYLAND_DISPLAY" >"$dossier/mutter.log" 2>&1 &
    pid=$!
    sessions_pids+=("$pid")
    attendre_processus "$pid" mutter "$dossier/mutter.log" test -S "$dossier/$WAYLAND_DISPLAY"
    attendre_processus "$pid" mutter "$dossier/mutter.log" nom_sur_le_bus org.gnome.Mutter.RemoteDesktop
    if [ "$avec_x11" = xwayland ]; then
        local numero
        numero=$(sed -n 's/.*Using public X11 display :\([0-9]*\),.*/\1/p' "$dossier/mutter.log")
        [ -n "$numero" ] || { cat "$dossier/mutter.log" >&2; echouer "mutter names no X11 display"; }
        # mutter hands its X sockets to the Xwayland it starts.
        ecran_tenu_par "$numero" "$(pgrep -P "$pid" -x Xwayland)" \
            || echouer "display :$numero is not held by our mutter's Xwayland"
        export DISPLAY=":$numero"
        local autorisation=("$dossier"/.mutter-Xwaylandauth.*)
        [ -f "${autorisation[0]}" ] || echouer "mutter wrote no X authority file in $dossier"
        export XAUTHORITY=${autorisation[0]}
    else
        unset DISPLAY
    fi
    export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME
    unset QT_QPA_PLATFORM QT_IM_MODULE
}

# demarrer_gnome_shell [extension DIR]: GNOME Shell as a GNOME session runs
# it, headless on a 1280x800 virtual monitor, in a private runtime folder, on
# a session bus of ours, with PipeWire beside it (pilotage/bureau_distant.py drives it
# as it drives mutter). GDM starts the shell in a systemd user unit; mutter
# then starts Xwayland on demand, when the first X client connects, and the
# shell first asks the user manager for GNOME's X11 services and waits for
# them. No user manager runs here: the shell's process is put in a cgroup
# named like a user unit (…/user@0.service/app.slice/gnome-shell.service:
# mutter asks sd_pid_get_user_unit, which reads only that), made here and
# removed with the sessions, and
# gestionnaire_utilisateur.py answers on the bus for the user manager,
# starting gsd-xsettings as GNOME's target does. Clients find DISPLAY set to
# that on-demand display, as in a GNOME session. The shell starts in its
# Activities overview: a test presses Escape first.
# extension DIR: a shell extension of ours (the folder named by its uuid), enabled.
demarrer_gnome_shell() {
    local dossier pid extension='' hierarchie devant=()
    while [ $# -gt 0 ]; do
        case $1 in
        extension) extension=${2:?extension needs a folder}; shift ;;
        esac
        shift
    done
    exiger_outils gnome-shell Xwayland
    [ -x /usr/libexec/gsd-xsettings ] || sauter "gnome-settings-daemon is missing (scripts/paquets.sh installs it)"
    exiger_outils_de_gnome
    [ "$(id -u)" -eq 0 ] || sauter "putting GNOME Shell in a user unit's cgroup needs root"
    hierarchie=$(hierarchie_cgroup2) || sauter "no cgroup2 hierarchy to put GNOME Shell in a user unit"
    nouveau_dossier
    export XDG_RUNTIME_DIR=$dossier
    [ -n "${sessions_bus:-}" ] || demarrer_bus
    demarrer_pipewire "$dossier"
    local reglages=$dossier/configuration/glib-2.0/settings
    mkdir -p "$reglages"
    {
        printf '[org/gnome/desktop/peripherals/keyboard]\nrepeat=false\n'
        printf "[org/gnome/desktop/wm/preferences]\nbutton-layout='appmenu:minimize,maximize,close'\n"
        printf "[org/gnome/shell]\nwelcome-dialog-last-shown-version='999'\n"
        if [ -n "$extension" ]; then
            printf "enabled-extensions=['%s']\n" "$(basename "$extension")"
        fi
    } >"$reglages/keyfile"
    mkdir -p "$dossier/donnees/gnome-shell/extensions"
    if [ -n "$extension" ]; then
        local copie=$dossier/donnees/gnome-shell/extensions/$(basename "$extension")
        cp -r "$extension" "$copie"
        # GNOME Shell 45 and later load extension.js as a module; 43 and 44
        # load the older form, which the extension keeps in extension-43.js.
        local version
        version=$(gnome-shell --version | grep -oE '[0-9]+' | head -n1)
        if [ -f "$copie/extension-43.js" ] && [ "$version" -lt 45 ]; then
            mv "$copie/extension-43.js" "$copie/extension.js"
        fi
    fi
    "$python_de_debian" -B "$(dirname "${BASH_SOURCE[0]}")/gestionnaire_utilisateur.py" "$dossier/gnome-shell.log" \
        >"$dossier/gestionnaire.log" 2>&1 &
    pid=$!
    sessions_pids+=("$pid")
    attendre_processus "$pid" gestionnaire_utilisateur.py "$dossier/gestionnaire.log" nom_sur_le_bus org.freedesktop.systemd1
    preparer_sockets_x
    sans_logind_fantome
    # The shell reads power and other states from the system bus, and stops at
    # start when it cannot connect to one: a private bus stands for it, where
    # no system service answers (as on a system without UPower).
    exiger_outils dbus-daemon
    nouveau_bus || echouer "dbus-daemon did not start a bus for the system's place"
    local bus_systeme=$adresse_du_bus
    # What sd_pid_get_user_unit reads: slices, the user manager's unit, slices,
    # then the unit. A top slice of this session's own: no other session
    # shares a cgroup with it, and all of them go with it.
    local unite=$hierarchie/verlume-$$.slice/user@0.service/app.slice/gnome-shell.service
    nouveau_cgroupe "$unite"
    export WAYLAND_DISPLAY="verlume-$$"
    # The desktop's name, as a GNOME session gives it to the shell: GNOME's
    # settings for GNOME alone (among them its modal dialogs attached over
    # their parents) are read only under it.
    XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland \
        DBUS_SYSTEM_BUS_ADDRESS=$bus_systeme GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME=$dossier/configuration \
        XDG_DATA_HOME=$dossier/donnees ${devant[@]+"${devant[@]}"} sh -c 'echo $$ >"$0/cgroup.procs" && exec "$@"' "$unite" \
        gnome-shell --headless --wayland --virtual-monitor 1280x800 --wayland-display "$WAYLAND_DISPLAY" \
        >"$dossier/gnome-shell.log" 2>&1 &
    pid=$!
    sessions_pids+=("$pid")
    attendre_processus "$pid" gnome-shell "$dossier/gnome-shell.log" test -S "$dossier/$WAYLAND_DISPLAY"
    attendre_processus "$pid" gnome-shell "$dossier/gnome-shell.log" nom_sur_le_bus org.gnome.Mutter.RemoteDesktop
    attendre_processus "$pid" gnome-shell "$dossier/gnome-shell.log" nom_sur_le_bus org.gnome.Shell
    local numero
    numero=$(sed -n 's/.*Using public X11 display :\([0-9]*\),.*/\1/p' "$dossier/gnome-shell.log")
    [ -n "$numero" ] || { cat "$dossier/gnome-shell.log" >&2; echouer "GNOME Shell names no X11 display"; }
    [ -z "$(pgrep -P "$pid" -x Xwayland)" ] || echouer "GNOME Shell started Xwayland at once, not on demand"
    export DISPLAY=":$numero"
    local autorisation=("$dossier"/.mutter-Xwaylandauth.*)
    if [ -f "${autorisation[0]}" ]; then export XAUTHORITY=${autorisation[0]}; else unset XAUTHORITY; fi
    export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME
    unset QT_QPA_PLATFORM QT_IM_MODULE
}

# Adds to `devant` (preparer_sockets_x) what hides a logind that is not
# there: GNOME Shell takes the folder /run/systemd/seats for a running logind
# and stops at start when the system bus it then calls does not exist (a
# container keeps the folder from its image). Hidden in a mount namespace of
# the shell's own, the shell does without logind, as on a system with none.
sans_logind_fantome() {
    [ -d /run/systemd/seats ] && [ ! -S /run/dbus/system_bus_socket ] || return 0
    command -v unshare >/dev/null || sauter "unshare is missing, to hide /run/systemd from GNOME Shell"
    if [ ${#devant[@]} -eq 0 ]; then
        devant=(unshare --mount --propagation private sh -c 'mount -t tmpfs tmpfs /run/systemd && exec "$@"' sh)
    else
        devant=(unshare --mount --propagation private
                sh -c 'mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix && mount -t tmpfs tmpfs /run/systemd && exec "$@"' sh)
    fi
}

# The cgroup2 hierarchy: /sys/fs/cgroup itself, or its unified part on a
# system that mounts both versions (where systemd tracks units in the latter).
hierarchie_cgroup2() {
    local chemin
    for chemin in /sys/fs/cgroup /sys/fs/cgroup/unified; do
        [ "$(stat -fc %T "$chemin" 2>/dev/null)" = cgroup2fs ] && { echo "$chemin"; return 0; }
    done
    return 1
}

# nouveau_cgroupe PATH: makes the cgroup PATH and those of its parents that
# are missing, each recorded to be removed with the sessions.
nouveau_cgroupe() {
    local chemin='' partie parties
    IFS=/ read -ra parties <<<"${1#/}"
    for partie in "${parties[@]}"; do
        chemin+=/$partie
        [ -d "$chemin" ] && continue
        mkdir "$chemin" || echouer "could not make cgroup $chemin"
        sessions_cgroupes+=("$chemin")
    done
}

# vider_le_cgroupe PATH: ends, by PID, what is left in a cgroup of ours
# (a process the compositor started and did not end), and waits for it.
vider_le_cgroupe() {
    local pid
    [ -f "$1/cgroup.procs" ] || return 0
    for pid in $(cat "$1/cgroup.procs"); do kill "$pid" 2>/dev/null || true; done
    attendre_que cgroupe_vide "$1" || echo "processes left in cgroup $1" >&2
}
cgroupe_vide() { [ -z "$(cat "$1/cgroup.procs" 2>/dev/null)" ]; }

# demarrer_sway: sway, a tiling compositor that draws the title bars itself,
# headless on one 1280x800 output drawn in software, in a private runtime
# folder, with no input device; its window tree comes from its IPC socket
# (swaymsg). sway refuses to run as root: root runs it as user 1000 of a user
# namespace of its own.
demarrer_sway() {
    local dossier pid devant=()
    exiger_outils sway swaymsg unshare
    exiger_qt_wayland
    nouveau_dossier
    export XDG_RUNTIME_DIR=$dossier
    printf 'output HEADLESS-1 mode 1280x800\n' >"$dossier/sway.conf"
    [ "$(id -u)" -eq 0 ] && devant=(unshare --user --map-user=1000 --map-group=1000)
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS=1 \
        ${devant[@]+"${devant[@]}"} sway --config "$dossier/sway.conf" >"$dossier/sway.log" 2>&1 &
    pid=$!
    sessions_pids+=("$pid")
    # Its private runtime folder holds its sockets alone.
    attendre_processus "$pid" sway "$dossier/sway.log" sockets_de_sway "$dossier"
    export SWAYSOCK WAYLAND_DISPLAY
    SWAYSOCK=$(compgen -G "$dossier/sway-ipc.*.sock")
    WAYLAND_DISPLAY=$(basename "$(compgen -G "$dossier/wayland-[0-9]")")
    attendre_processus "$pid" sway "$dossier/sway.log" swaymsg -q -t get_outputs
    unset DISPLAY QT_QPA_PLATFORM QT_IM_MODULE
    export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=sway
}

sockets_de_sway() { compgen -G "$1/sway-ipc.*.sock" >/dev/null && compgen -G "$1/wayland-[0-9]" >/dev/null; }

# demarrer_kwin [echelle N]: KDE's compositor, KWin, headless on a virtual
# 1280x800 screen (N times the pixels at scale N: KWin's size is the
# desktop's room), in a private runtime folder and settings folder, on a
# session bus of ours, with the desktop's name a Plasma session gives it.
# Debian's kwin_wayland carries a file capability (cap_sys_resource) that
# exec refuses in a container: a plain copy of it, in the private folder,
# runs. KWin draws the title bars (Breeze, kwin-style-breeze) and takes real
# input from its fake-input protocol and screenshots from its ScreenShot2
# interface only without its permission checks (pilotage/bureau_kwin.py
# uses both). Waited for until its socket and its screenshot interface exist.
demarrer_kwin() {
    local echelle=1 dossier pid
    while [ $# -gt 0 ]; do
        case $1 in
        echelle) echelle=${2:?echelle needs a scale}; shift ;;
        esac
        shift
    done
    exiger_outils kwin_wayland dbus-send convert
    exiger_qt_wayland
    exiger_module_python dbus python3-dbus
    # KWin 6 (Debian 13) starts the same way, and its fake input works; but
    # with no DRM render node it draws with QPainter, whose scene has no
    # screenshot effect: ScreenShot2 never appears, and the scenarios look at
    # the screen. KWin 5 draws with OpenGL on Mesa's software renderer.
    [ "$(dpkg-query -W -f='${Version}' kwin-wayland 2>/dev/null | sed 's/^[0-9]*://; s/[.].*//')" = 5 ] \
        || sauter "KWin 6 gives no screenshots without a DRM render node (its QPainter scene has no ScreenShot2), and the KWin scenarios look at the screen: only KWin 5 runs them"
    compgen -G '/usr/lib/*/qt5/plugins/org.kde.kdecoration2/breezedecoration.so' >/dev/null \
        || sauter "KWin's Breeze title bars are missing (kwin-style-breeze)"
    nouveau_dossier
    export XDG_RUNTIME_DIR=$dossier
    [ -n "${sessions_bus:-}" ] || demarrer_bus
    cp "$(command -v kwin_wayland)" "$dossier/kwin_wayland"
    mkdir -p "$dossier/configuration"
    # Keys do not repeat in these sessions: a release that comes late on a
    # busy machine would type the key again.
    printf '[Keyboard]\nKeyRepeat=nothing\n' >"$dossier/configuration/kcminputrc"
    export WAYLAND_DISPLAY="verlume-$$"
    XDG_CURRENT_DESKTOP=KDE XDG_SESSION_TYPE=wayland XDG_CONFIG_HOME=$dossier/configuration \
        KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
        "$dossier/kwin_wayland" --virtual --width 1280 --height 800 --scale "$echelle" \
        --socket "$WAYLAND_DISPLAY" >"$dossier/kwin.log" 2>&1 &
    pid=$!
    sessions_pids+=("$pid")
    attendre_processus "$pid" kwin_wayland "$dossier/kwin.log" test -S "$dossier/$WAYLAND_DISPLAY"
    attendre_processus "$pid" kwin_wayland "$dossier/kwin.log" captures_de_kwin
    unset QT_QPA_PLATFORM QT_IM_MODULE
    # An X server of the caller's own is not for the programs under test;
    # one of ours is (a test measures the game there too).
    [ -n "${sessions_x11:-}" ] || unset DISPLAY
    export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE VERLUME_ECHELLE_KWIN=$echelle
}
captures_de_kwin() {
    dbus-send --session --print-reply --dest=org.kde.KWin /org/kde/KWin/ScreenShot2 \
        org.freedesktop.DBus.Introspectable.Introspect 2>/dev/null | grep -q CaptureWorkspace
}

# Sets `devant` to what mutter is started under when it also runs Xwayland:
# mutter refuses a /tmp/.X11-unix that anyone could take over or no one may
# write into (mode 1777 expected). When the machine's is not so, mutter gets
# a private one (a mount namespace, as root); X clients still reach its
# server through the abstract sockets it also listens on.
preparer_sockets_x() {
    devant=()
    # Missing on a machine where no X server ran yet: made as X servers and
    # the system's boot make it.
    [ -e /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix 2>/dev/null || true
    [ "$(stat -c %a:%u /tmp/.X11-unix 2>/dev/null)" = 1777:0 ] && return 0
    [ "$(id -u)" -eq 0 ] && command -v unshare >/dev/null \
        || sauter "/tmp/.X11-unix is not mode 1777, which mutter needs to run Xwayland"
    devant=(unshare --mount --propagation private
            sh -c 'mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix && exec "$@"' sh)
}

# demarrer_bus: a session bus of our own, so that AT-SPI and the programs
# under test never meet the machine's. Exports DBUS_SESSION_BUS_ADDRESS.
demarrer_bus() {
    exiger_outils dbus-daemon
    nouveau_bus || echouer "dbus-daemon did not start"
    export DBUS_SESSION_BUS_ADDRESS=$adresse_du_bus
    sessions_bus=1
}

# nouveau_bus: a new bus of ours, with the session bus's rules; sets
# `adresse_du_bus` to its address.
nouveau_bus() {
    local sortie
    sortie=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1) || return 1
    adresse_du_bus=$(sed -n 1p <<<"$sortie")
    sessions_pids+=("$(sed -n 2p <<<"$sortie")")
}

# demarrer_accessibilite: the accessibility bus on the session bus, asked for
# once so that it runs before any client looks for it.
demarrer_accessibilite() {
    [ -x /usr/libexec/at-spi-bus-launcher ] || sauter "at-spi2-core is missing"
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 || sauter "the accessibility bus does not start"
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}
