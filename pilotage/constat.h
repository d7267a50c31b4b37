#pragma once

// What a test helper found, for a failure to say it. A helper that looks or
// waits for something returns a Constat: true, or false with what it waited
// for and what it saw instead. A bare bool fails with "returned FALSE" and
// nothing to read. A Constat has no conversion to bool, so QVERIFY does not
// take one: VERIFIER (verifier.h) does, and prints what it says. Qt Test is
// left out here: the measures (bench/) use the helpers without it.

#include <QString>
#include <QWidget>

#include <utility>

// The bound of every wait for an event in the tests and their helpers: it
// only catches a hang, and holds on a machine loaded far beyond its cores.
inline constexpr int attenteMs = 60000;

class [[nodiscard]] Constat {
public:
    static Constat vrai() { return Constat(true, {}); }
    static Constat faux(const QString& attendu, const QString& vu)
    {
        return Constat(false, QStringLiteral("waited for %1; saw %2").arg(attendu, vu));
    }

    bool ok() const { return ok_; }
    const QString& explication() const { return explication_; }

    // The same finding, its explanation preceded by where it was made.
    Constat dans(const QString& contexte) const
    {
        return ok_ ? *this : Constat(false, contexte + QStringLiteral(": ") + explication_);
    }

private:
    Constat(bool ok, QString explication) : ok_(ok), explication_(std::move(explication)) {}

    bool ok_;
    QString explication_;
};

// "the window 'laide' (Tlaide, "laide")": which window, for a failure.
inline QString decrireFenetre(const QWidget* fenetre)
{
    if (!fenetre)
        return QStringLiteral("no window");
    return QStringLiteral("the window '%1' (%2, \"%3\")")
        .arg(fenetre->objectName(), QLatin1String(fenetre->metaObject()->className()), fenetre->windowTitle());
}
