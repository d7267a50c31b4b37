#include "dialogue_modal.h"
#include "dialogues_gnome.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <dlfcn.h>
#include <elf.h>

#include <cstdio>
#include <cstring>

namespace ui {

namespace {

decltype(&verlume_annoncer_modal) annoncer = nullptr;

// The module, beside the program in the build tree, else where it installs.
QString cheminDuModule()
{
    const QString voisin = QCoreApplication::applicationDirPath() + QStringLiteral("/" VERLUME_MODULE_GNOME);
    return QFileInfo::exists(voisin) ? voisin : QStringLiteral(VERLUME_MODULES "/" VERLUME_MODULE_GNOME);
}

template <typename Fonction>
Fonction symbole(void* module, const char* nom)
{
    return reinterpret_cast<Fonction>(dlsym(module, nom));
}

// dlerror's text on one line, without the path it repeats.
QString erreurDeChargement(const QString& chemin)
{
    const char* erreur = dlerror();
    QString texte = erreur ? QString::fromLocal8Bit(erreur) : QStringLiteral("illisible");
    texte.remove(chemin + QStringLiteral(": "));
    return texte.simplified();
}

// Whether the file holds every segment its ELF headers name: the loader maps
// a file cut short as readily as a whole one, and the first call into the
// missing part would end the game (SIGBUS).
bool entier(const QString& chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return true; // dlopen says why
    Elf64_Ehdr entete{};
    if (fichier.read(reinterpret_cast<char*>(&entete), sizeof entete) != sizeof entete
        || std::memcmp(entete.e_ident, ELFMAG, SELFMAG) != 0 || entete.e_ident[EI_CLASS] != ELFCLASS64)
        return true; // not a 64-bit ELF: dlopen refuses it
    const qint64 taille = fichier.size();
    for (int i = 0; i < entete.e_phnum; ++i) {
        Elf64_Phdr segment{};
        if (!fichier.seek(static_cast<qint64>(entete.e_phoff) + i * qint64(sizeof segment))
            || fichier.read(reinterpret_cast<char*>(&segment), sizeof segment) != sizeof segment)
            return false;
        if (segment.p_type == PT_LOAD && segment.p_offset + segment.p_filesz > static_cast<quint64>(taille))
            return false;
    }
    return entete.e_shoff + quint64(entete.e_shnum) * entete.e_shentsize <= static_cast<quint64>(taille);
}

} // namespace

ModuleGnome chargerModuleGnome(const QString& chemin)
{
    if (!QFileInfo::exists(chemin))
        return {};
    const QString nom = QFileInfo(chemin).fileName();
    if (!entier(chemin))
        return {.refus = QStringLiteral("le module %1 est ignoré : il est tronqué").arg(nom)};
    void* module = dlopen(QFile::encodeName(chemin).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return {.refus = QStringLiteral("le module %1 est ignoré : %2").arg(nom, erreurDeChargement(chemin))};
    auto tampon = symbole<decltype(&verlume_abi_dialogues_gnome)>(module, "verlume_abi_dialogues_gnome");
    const QByteArray lu = tampon ? QByteArray(tampon()) : QByteArray();
    auto preparer = symbole<decltype(&verlume_preparer_dialogues_modaux)>(module, "verlume_preparer_dialogues_modaux");
    auto annoncerModal = symbole<decltype(&verlume_annoncer_modal)>(module, "verlume_annoncer_modal");
    if (lu != VERLUME_ABI_DIALOGUES_GNOME || !preparer || !annoncerModal) {
        dlclose(module);
        return {.refus = QStringLiteral("le module %1 est ignoré : il n'est pas celui de ce jeu (%2)")
                             .arg(nom, lu.isEmpty() ? QStringLiteral("sans marque") : QString::fromUtf8(lu).simplified())};
    }
    return {.preparer = preparer, .annoncer = annoncerModal, .refus = {}};
}

void preparerDialoguesModaux(bool wayland)
{
    if (!wayland || annoncer)
        return;
    // A game without it still runs: its box is placed by the compositor.
    const ModuleGnome module = chargerModuleGnome(cheminDuModule());
    if (!module.refus.isEmpty())
        std::fprintf(stderr, "verlume : %s.\n", qPrintable(module.refus));
    if (!module.annoncer)
        return;
    annoncer = module.annoncer;
    module.preparer();
}

void annoncerModal(QWidget& dialogue)
{
    if (annoncer)
        annoncer(&dialogue);
}

} // namespace ui
