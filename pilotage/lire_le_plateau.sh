# Sourced by the shell scenarios, at the top level (the tables it reads are
# global): the board as the build describes it, once for every language
# (pilotage/lire_le_plateau.py says what it holds). The build writes
# plateau.sh into the folder that VERLUME_PLATEAU names; CTest sets it for
# every real-session test. It gives LARGEUR_DU_PLATEAU and HAUTEUR_DU_PLATEAU
# (the board's client area at scale 1), BARRES and CENTRE_DE_LA_BARRE ("X Y"
# in the client area, by object name), BOUTONS, TEXTE_DU_BOUTON, X_DU_BOUTON,
# Y_DU_BOUTON, LARGEUR_DU_BOUTON, HAUTEUR_DU_BOUTON (by object name),
# COMPTEURS and DESCRIPTIONS_DES_COMPTEURS (the count labels, jar 1 first),
# COUPS_GAGNANTS and COMPTES_GAGNANTS. Needs `echouer`.
[ -n "${VERLUME_PLATEAU:-}" ] \
    || echouer "VERLUME_PLATEAU is not set: it names the build's pilotage/ folder, which holds plateau.sh (CTest sets it for every real-session test)"
[ -r "$VERLUME_PLATEAU/plateau.sh" ] || echouer "cannot read $VERLUME_PLATEAU/plateau.sh: the build writes it"
source "$VERLUME_PLATEAU/plateau.sh"
for tableau in TEXTE_DU_BOUTON X_DU_BOUTON Y_DU_BOUTON LARGEUR_DU_BOUTON HAUTEUR_DU_BOUTON CENTRE_DE_LA_BARRE; do
    [[ "$(declare -p "$tableau" 2>/dev/null)" == "declare -A"* ]] \
        || echouer "$VERLUME_PLATEAU/plateau.sh gives no table $tableau by object name"
done
[[ "${LARGEUR_DU_PLATEAU:-}" =~ ^[0-9]+$ && "${HAUTEUR_DU_PLATEAU:-}" =~ ^[0-9]+$ ]] \
    || echouer "$VERLUME_PLATEAU/plateau.sh gives no size of the board"
declare -p COUPS_GAGNANTS COMPTES_GAGNANTS >/dev/null 2>&1 && [ "${#COUPS_GAGNANTS[@]}" -gt 0 ] \
    && [ "${#COUPS_GAGNANTS[@]}" -eq "${#COMPTES_GAGNANTS[@]}" ] \
    || echouer "$VERLUME_PLATEAU/plateau.sh gives no winning line, or its moves and counts differ in number"

# centre_du_bouton NAME: "X Y", the centre of the button of that object name
# in the board's client area.
centre_du_bouton() {
    echo "$((X_DU_BOUTON[$1] + LARGEUR_DU_BOUTON[$1] / 2)) $((Y_DU_BOUTON[$1] + HAUTEUR_DU_BOUTON[$1] / 2))"
}
