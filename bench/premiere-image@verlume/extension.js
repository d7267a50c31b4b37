// For bench/mesurer: the moment each program's first normal top-level window
// first gets content (see extension-43.js, the same watch for GNOME Shell 43
// and 44, which pilotage/sessions/sessions.sh puts in this file's place there).
import GLib from 'gi://GLib';
import Meta from 'gi://Meta';
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

export default class PremiereImage extends Extension {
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
            console.log(`verlume-premiere-image pid=${pid} us=${GLib.get_monotonic_time()}`);
            acteur.disconnect(id);
            this._suivis = this._suivis.filter(([, autre]) => autre !== id);
        });
        this._suivis.push([acteur, id]);
    }
}
