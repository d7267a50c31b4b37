"""The title bars the game draws itself under a compositor that draws none,
read from a screenshot (photo.Photo): the boxes at their right as grey
glyphs, the board's close box, the active window's bar by its colour."""

from accessible import echouer
from lire_le_plateau import TAILLE


def glyphes_du_titre(photo, droite, lignes, gauche=0):
    """The boxes at the right of a title bar, from the right: the grey glyphs
    left of `droite` (and right of `gauche`) on these rows, each as (left,
    right, top, bottom)."""
    colonnes = {}
    for y in lignes:
        # Short of the frame's rounded corner.
        sombres = [x for x in range(max(gauche, droite - 100), droite - 8) if sombre(photo.couleur(x, y))]
        # A row dark across is the title bar's edge, not a glyph.
        if len(sombres) < 60:
            for x in sombres:
                colonnes.setdefault(x, []).append(y)
    glyphes = []
    for x in sorted(colonnes, reverse=True):
        # A glyph's strokes are at most two columns apart.
        if glyphes and glyphes[-1][0] - x <= 3:
            glyphes[-1][0] = x
            glyphes[-1][2:] = [min(glyphes[-1][2], *colonnes[x]), max(glyphes[-1][3], *colonnes[x])]
        else:
            glyphes.append([x, x, min(colonnes[x]), max(colonnes[x])])
    return [tuple(g) for g in glyphes]


def sombre(couleur):
    """Grey, darker than a title bar, even drawn inactive; not the desktop's blue."""
    return max(couleur) < 0xD0 and max(couleur) - min(couleur) < 12


def glyphes_du_plateau(photo, origine):
    """The boxes of the board's title bar, above its menu bar."""
    return glyphes_du_titre(photo, origine[0] + TAILLE[0], range(max(0, origine[1] - 60), origine[1] - 20))


def centre_du_glyphe(glyphe):
    gauche, droite, haut, bas = glyphe
    return (gauche + droite) // 2, (haut + bas) // 2


def case_de_fermeture(photo, origine):
    """The centre of the board's close box: the rightmost glyph of its title bar."""
    glyphes = glyphes_du_plateau(photo, origine)
    if not glyphes:
        echouer("no close box right of %d above %d" % (origine[0] + TAILLE[0], origine[1]))
    return centre_du_glyphe(glyphes[0])


# The background of the active window's title bar, as the game draws it
# (barre_de_titre); an inactive one is lighter.
BARRE_ACTIVE = (0xE8, 0xE8, 0xE7)


def barre_active(photo, lignes=None):
    """The rectangle of the active window's title bar on screen, or None."""
    return photo.rectangle_de(BARRE_ACTIVE, lignes=lignes)
