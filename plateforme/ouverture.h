#pragma once

#include <string>
#include <vector>

// The window system's opening as Qt reports it, read to tell the player in
// one line why no window could open: no screen, no such platform, a display
// that refused the connection. Plain C++, fed with Qt's messages.
namespace plateforme {

class Ouverture {
public:
    // What the game already tried before Qt (plateforme::Preparation::note).
    void noterLaPlateforme(std::string note) { note_ = std::move(note); }

    // Once Qt's application object exists: the window system is open.
    void marquerOuverte() { ouverte_ = true; }
    bool ouverte() const { return ouverte_; }

    // Reads one of Qt's messages during the opening; true when it is the
    // platform's, which the line replaces. Passes everything after.
    bool lire(const std::string& categorie, const std::string& message);

    // Qt's Wayland platform was found, and could not open (its display could
    // not be made, or the plugin failed).
    bool waylandEchoue() const;

    // True for the messages after which Qt ends the program itself, without
    // a fatal message: its Wayland connection broke while it opened.
    bool estLaFin(const std::string& message) const;

    // The line for Qt's fatal message, or for the end of its connection
    // once open, without the program's name.
    std::string echec(const std::string& messageFatal) const;

private:
    std::vector<std::string> causes(const std::string& messageFatal) const;
    std::string causeDe(const std::string& plateforme) const;

    std::string note_;
    std::vector<std::string> absentes_;   // no plugin of that name
    std::vector<std::string> echouees_;   // found, but could not open
    bool sansAffichageX_ = false;
    bool waylandSansConnexion_ = false;  // Qt's Wayland display could not be made
    std::string affichageX_;
    bool ouverte_ = false;
};

} // namespace plateforme
