"""A screenshot, kept as a PNG, read as rows of RGB pixels: the colour at a
point, the rectangle a colour fills."""

import subprocess


class Photo:
    """One screenshot, kept as a PNG, and its rows of RGB pixels."""

    def __init__(self, png):
        self.png = png
        ppm = subprocess.run(["convert", "-depth", "8", png, "ppm:-"], check=True, capture_output=True).stdout
        magique, largeur, hauteur, maximum, self.pixels = ppm.split(maxsplit=4)
        if magique != b"P6" or maximum != b"255":
            raise RuntimeError("convert gave no 8-bit PPM for " + png)
        self.largeur, self.hauteur = int(largeur), int(hauteur)

    def couleur(self, x, y):
        i = (y * self.largeur + x) * 3
        return tuple(self.pixels[i:i + 3])

    def rectangle_de(self, couleur, longueur=8, lignes=None):
        """(left, top, width, height) of the pixels of that colour that stand
        in runs of at least `longueur` in a row (in these rows only, when
        given), or None."""
        motif = bytes(couleur) * longueur
        rang = self.largeur * 3
        gauche, droite, haut, bas = self.largeur, -1, None, None
        for y in (range(self.hauteur) if lignes is None else lignes):
            ligne = self.pixels[y * rang:(y + 1) * rang]
            debut = ligne.find(motif)
            while debut >= 0 and debut % 3:
                debut = ligne.find(motif, debut + 1)
            if debut < 0:
                continue
            fin = ligne.rfind(motif)
            while fin % 3:
                fin = ligne.rfind(motif, 0, fin + len(motif) - 1)
            haut = y if haut is None else haut
            bas = y
            gauche = min(gauche, debut // 3)
            droite = max(droite, fin // 3 + longueur - 1)
        if haut is None:
            return None
        return gauche, haut, droite - gauche + 1, bas - haut + 1
