"""GNOME's gtk_shell1 announced at versions the game must not bind as they
are: 0 (no such global) and 2^32 - 1 (more than the game knows, and more
than an int holds), through a proxy in front of mutter (mandataire_wayland).
At 0 the game binds nothing of it and its win box is placed by mutter; at
the huge one it binds the version it knows and the box stands over the
board. Either way the game plays on and prints nothing.
Usage: scenario.sh versions_de_gtk_shell.py PROGRAM PHOTOS_FOLDER
Run it in `pilotage/sessions/dans_une_session mutter accessibilite`."""

import os
import sys

import echec
from accessible import echouer
from bureau_distant import Bureau
from mandataire_wayland import Mandataire
from partie import Partie, fermer
from sous_mutter import boite_sur_le_plateau, cadre_du_plateau

VERSIONS = {"zero": 0, "enorme": 0xFFFFFFFF}


def main():
    programme, photos = sys.argv[1:3]
    os.makedirs(photos, exist_ok=True)
    compositeur = os.environ.get("WAYLAND_DISPLAY", "wayland-0")
    with Bureau() as bureau:
        for nom, version in VERSIONS.items():
            echec.sujet = "mutter, gtk_shell1 at version %d" % version
            os.environ["WAYLAND_DISPLAY"] = compositeur
            with Mandataire("gtk_shell1", version) as mandataire:
                os.environ["WAYLAND_DISPLAY"] = mandataire
                p = Partie(bureau, programme, photos, "gtk-shell-" + nom)
                with p.jeu:
                    p.localiser()
                    plateau = cadre_du_plateau(p)
                    boite, _ = p.jusqu_au_message(p.au_clavier)
                    if version:
                        boite_sur_le_plateau(p, boite, plateau, "message")
                    else:
                        p.photo("message")
                    fermer(boite, "Return", bureau)
                    p.fermer_le_resultat_puis_reinitialiser(p.resultat_au_clavier())
                    p.toujours_la()
                    bureau.touche("q")
                    p.fin()
                    if p.lignes_imprimees():
                        echouer("the game printed:\n" + "\n".join(p.lignes_imprimees()))
    print("OK (mutter, gtk_shell1 at versions 0 and 2^32 - 1)", file=sys.stderr)


if __name__ == "__main__":
    main()
