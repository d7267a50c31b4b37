#pragma once

#include <string>

namespace jeu {

// The labels of the main window that the rules write into.
enum class Etiquette {
    Label6,  // count of jar 1
    Label7,  // count of jar 2
    Label8,  // count of jar 3
    Label10, // ecart of the moves out of jar 1
    Label12, // ecart of the moves out of jar 2
    Label14, // ecart of the moves out of jar 3
};

// The only way the rules reach the display. Every call completes before the
// rules go on, so the order of calls is the order the player sees.
class Affichage {
public:
    virtual void ecrireEtiquette(Etiquette etiquette, const std::string& texte) = 0;
    // numeroImage is the picture control's number: 4..8 jar 1, 9..16 jar 2, 17..19 jar 3.
    virtual void montrerBarre(int numeroImage, bool visible) = 0;
    // Shows the modal win message and returns once the player has closed it.
    virtual void afficherMessage(const std::string& texte) = 0;
    // Shows the result window without waiting for it.
    virtual void montrerResultat() = 0;

protected:
    ~Affichage() = default;
};

} // namespace jeu
