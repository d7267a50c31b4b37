"""What a player's keyboard and pointer do, the same on every compositor the
scenarios drive: each desktop (bureau_distant.Bureau under mutter,
bureau_kwin.Bureau under KWin) gives its own `appuyer` (a key pressed or
released), `deplacer` (the pointer moved, in screen pixels) and `bouton` (the
left button pressed or released)."""

from attente import attendre


class Gestes:
    def touche(self, nom, *modificateurs):
        """Presses and releases a key, the modifiers held around it."""
        for m in modificateurs:
            self.appuyer(m, True)
        self.appuyer(nom, True)
        self.appuyer(nom, False)
        for m in reversed(modificateurs):
            self.appuyer(m, False)

    def cliquer(self, x, y, relacher_quand=None):
        """Moves the pointer there and clicks the left button. A player's
        finger leaves the button some time after pressing it: given
        `relacher_quand`, a condition, the button is released once it holds
        (the program has seen the press), else at once."""
        self.deplacer(x, y)
        self.bouton(True)
        if relacher_quand is not None and not attendre(relacher_quand):
            raise RuntimeError("the press of a click had no effect")
        self.bouton(False)
