"""The win box over the board on screen, as the real-session scenarios see
it: inside the board's frame and centred on it. How the box's frame is read
from a photo is the compositor's (its title bar, active or not, drawn by the
game or by the compositor); the wait and the checks are the same on each."""

import pyatspi

from attente import attendre
from accessible import echouer


def dedans(petit, grand):
    """Whether the rectangle `petit` (left, top, width, height) stands within `grand`."""
    return (grand[0] <= petit[0] and grand[1] <= petit[1]
            and petit[0] + petit[2] <= grand[0] + grand[2] and petit[1] + petit[3] <= grand[1] + grand[3])


def centre(rectangle):
    return (rectangle[0] + rectangle[2] / 2, rectangle[1] + rectangle[3] / 2)


def centree(rectangle, plateau, echelle):
    """Centred on the board within 2 pixels a scale."""
    return all(abs(a - b) <= 2 * echelle for a, b in zip(centre(rectangle), centre(plateau)))


def taille_de(p, boite):
    """The box's size on screen in pixels, read now: a compositor may size it a
    pixel off at scale 2 (mutter 48 gave it 222 for its 221), then back."""
    e = boite.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    return e.width * p.echelle, e.height * p.echelle


def boite_sur_le_plateau(p, boite, plateau, cadre_vu, en_attendant_centree=False, centrage=True):
    """Waits for the win box to stand inside the board's rectangle, then wants
    it centred on it (unless not `centrage`). `cadre_vu(taille)` reads the
    box's frame on screen from a new photo, or None. With
    `en_attendant_centree`, the centring is waited for too: mutter may first
    place the box as a new window, inside the board, then attach it. Returns
    the box's frame."""
    vues = []

    def dessus():
        vues.append(cadre_vu(taille_de(p, boite)))
        return vues[-1] and dedans(vues[-1], plateau) \
            and (not (en_attendant_centree and centrage) or centree(vues[-1], plateau, p.echelle))
    if not attendre(dessus):
        quoi = "centred on" if en_attendant_centree and centrage else "inside"
        echouer("the win box is at %s, not %s the board at %s" % (vues[-1], quoi, plateau))
    if centrage and not centree(vues[-1], plateau, p.echelle):
        echouer("the win box %s is not centred on the board %s" % (vues[-1], plateau))
    return vues[-1]
