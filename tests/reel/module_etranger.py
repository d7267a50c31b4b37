"""A GNOME module beside the game that is not its own: one left from an
older game (its entry points take other arguments, and abort), and the
game's own cut short. Under mutter, the game says in one line that it
ignores it, plays to the win, its win box placed by mutter, and ends well.
Usage: scenario.sh module_etranger.py PROGRAM MODULE STALE_MODULE PHOTOS_FOLDER
Run it in `pilotage/sessions/dans_une_session mutter accessibilite`."""

import os
import shutil
import sys
import tempfile

import echec
from accessible import echouer
from bureau_distant import Bureau
from partie import Partie, fermer

LIGNE = "verlume : le module dialogues-gnome.so est ignoré : "


def tronquer(module, copie):
    with open(module, "rb") as entier, open(copie, "wb") as court:
        court.write(entier.read(os.path.getsize(module) // 3))


def main():
    programme, module, perime, photos = sys.argv[1:5]
    os.makedirs(photos, exist_ok=True)
    cas = {"perime": lambda copie: shutil.copy(perime, copie),
           "tronque": lambda copie: tronquer(module, copie)}
    with Bureau() as bureau:
        for nom, preparer in cas.items():
            echec.sujet = "mutter, a module %s beside the game" % nom
            with tempfile.TemporaryDirectory() as dossier:
                copie = os.path.join(dossier, "verlume")
                shutil.copy(programme, copie)
                preparer(os.path.join(dossier, "dialogues-gnome.so"))
                p = Partie(bureau, copie, photos, "module-" + nom)
                with p.jeu:
                    p.localiser()
                    boite, _ = p.jusqu_au_message(p.au_clavier)
                    p.photo("message")
                    fermer(boite, "Return", bureau)
                    p.fermer_le_resultat_puis_reinitialiser(p.resultat_au_clavier())
                    bureau.touche("q")
                    p.fin()
                    lignes = p.lignes_imprimees()
                    if len(lignes) != 1 or not lignes[0].startswith(LIGNE):
                        echouer("the game printed, wanted one line «%s…»:\n%s" % (LIGNE, "\n".join(lignes)))
    print("OK (mutter, a stale and a broken module beside the game)", file=sys.stderr)


if __name__ == "__main__":
    main()
