// For bench/mesurer: the moment each program's first normal top-level window
// first gets content, the same event for Wayland and Xwayland clients
// (mutter's `damaged` on its window actor; `first-frame` comes before any
// content for X11 windows). One line per program on the shell's output:
//     verlume-premiere-image pid=PID us=CLOCK_MONOTONIC_IN_MICROSECONDS
// The form GNOME Shell 43 and 44 load; extension.js is the module 45 and
// later load (Debian 13 has 48), the same watch.
const {GLib, Meta} = imports.gi;

class PremiereImage {
    enable() {
        this._vus = new Set();
        this._suivis = [];
        this._creation = global.display.connect('window-created', (_display, fenetre) => this._suivre(fenetre));
    }

    disable() {
        global.display.disconnect(this._creation);
        for (const [acteur, id] of this._suivis)
            acteur.disconnect(id);
        this._suivis = [];
    }

    _suivre(fenetre) {
        const pid = fenetre.get_pid();
        if (fenetre.get_window_type() !== Meta.WindowType.NORMAL || pid <= 0 || this._vus.has(pid))
            return;
        this._vus.add(pid);
        const acteur = fenetre.get_compositor_private();
        const id = acteur.connect('damaged', () => {
            log(`verlume-premiere-image pid=${pid} us=${GLib.get_monotonic_time()}`);
            acteur.disconnect(id);
            this._suivis = this._suivis.filter(([, autre]) => autre !== id);
        });
        this._suivis.push([acteur, id]);
    }
}

function init() {
    return new PremiereImage();
}
