"""How a harness script fails, in every one of them: one line on the error
output, "FAILED (subject): reason", then status 1."""

import sys

# What each failure message starts with; set by each script.
sujet = "test"


def echouer(raison, quoi=None):
    """Fails the script; `quoi` names the subject for this failure alone."""
    print("FAILED (%s): %s" % (quoi or sujet, raison), file=sys.stderr)
    sys.exit(1)
