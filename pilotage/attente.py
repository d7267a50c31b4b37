"""Waiting in the Python test scripts: one condition polled against a
deadline of the clock, never a fixed sleep before a check."""

import time


# The bound of a wait for an event: it only catches a hang, and holds on a
# machine loaded far beyond its cores.
DELAI = 60.0


def attendre(condition, delai=DELAI, pas=0.1):
    """Polls `condition` every `pas` seconds until it gives something true or
    `delai` seconds have gone by; returns its last value."""
    fin = time.monotonic() + delai
    while True:
        valeur = condition()
        if valeur or time.monotonic() >= fin:
            return valeur
        time.sleep(pas)
