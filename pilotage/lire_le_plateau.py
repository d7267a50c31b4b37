"""The board as the build describes it, once for every language: the move
buttons (object name, caption, rectangle in the board's client area, whose
size it gives too, at
scale 1), the count labels (names and descriptions) and the winning line. The build writes
plateau.json into the folder that VERLUME_PLATEAU names (CTest sets it for
every real-session test); without it a script fails at once, saying so."""

import collections
import json
import os

from echec import echouer

Bouton = collections.namedtuple("Bouton", "nom texte x y largeur hauteur")
Compteur = collections.namedtuple("Compteur", "nom description")


def _manque(raison):
    echouer(raison, "board description")


def _lire():
    dossier = os.environ.get("VERLUME_PLATEAU")
    if not dossier:
        _manque("VERLUME_PLATEAU is not set: it names the build's pilotage/ folder, which holds plateau.json "
                "(CTest sets it for every real-session test)")
    chemin = os.path.join(dossier, "plateau.json")
    try:
        with open(chemin, encoding="utf-8") as f:
            description = json.load(f)
        boutons = {b["nom"]: Bouton(b["nom"], b["texte"], b["x"], b["y"], b["largeur"], b["hauteur"])
                   for b in description["boutons"]}
        ligne = [(boutons[e["bouton"]].texte, e["comptes"]) for e in description["coups_gagnants"]]
        compteurs = [Compteur(c["nom"], c["description"]) for c in description["compteurs"]]
        return (description["largeur"], description["hauteur"]), boutons, compteurs, ligne
    except OSError as e:
        _manque("cannot read %s (%s): the build writes it" % (chemin, e.strerror))
    except (ValueError, KeyError, TypeError) as e:
        _manque("%s is not a board description the scripts know (%r)" % (chemin, e))


# TAILLE: the board's client area, (width, height) at scale 1. BOUTONS: each
# move button by its object name. COMPTEURS: the count labels
# (object name, and the description screen readers get), jar 1 first. SOLUTION: the winning line, each move's button
# by its caption (the name a screen reader gets) and the counts it leaves.
TAILLE, BOUTONS, COMPTEURS, SOLUTION = _lire()
PAR_TEXTE = {b.texte: b for b in BOUTONS.values()}


def texte(nom):
    """The caption of the button of that object name."""
    return BOUTONS[nom].texte


def centre(bouton):
    """The centre of a button (a Bouton), in the board's client area."""
    return bouton.x + bouton.largeur // 2, bouton.y + bouton.hauteur // 2
