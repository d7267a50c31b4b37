#pragma once

// Comparing texts so that a failure says what differs: accented letters shown
// as they are (Qt Test prints "D\u00E9placer"), and a text of several lines
// compared line by line, with the first line that differs and its number (Qt
// Test cuts both long strings before the difference, so that they print the
// same).

#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <optional>

// The text between quotes, in UTF-8 as the terminal shows it; only the
// characters that would not show are escaped.
inline QString enClair(QStringView texte)
{
    QString clair = QStringLiteral("\"");
    for (const QChar c : texte) {
        if (c == u'\n')
            clair += QStringLiteral("\\n");
        else if (c == u'\t')
            clair += QStringLiteral("\\t");
        else if (c == u'"' || c == u'\\')
            clair += QLatin1Char('\\') + c;
        else if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            clair += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            clair += c;
    }
    return clair + QLatin1Char('"');
}

// Nothing when the two lists are the same; else the first of their `quoi`
// ("line", "item") that differs, with its number, and how many each has.
inline std::optional<QString> ecartEntreListes(const QStringList& vus, const QStringList& attendus, const char* quoi)
{
    if (vus == attendus)
        return std::nullopt;
    const qsizetype communes = std::min(vus.size(), attendus.size());
    qsizetype n = 0;
    while (n < communes && vus.at(n) == attendus.at(n))
        ++n;
    const auto element = [](const QStringList& liste, qsizetype i) {
        return i < liste.size() ? enClair(liste.at(i)) : QStringLiteral("(none)");
    };
    return QStringLiteral("%1 %2 is the first that differs (%3 seen, %4 expected)"
                          "\n   seen:     %5\n   expected: %6")
        .arg(QLatin1String(quoi))
        .arg(n + 1)
        .arg(vus.size())
        .arg(attendus.size())
        .arg(element(vus, n), element(attendus, n));
}

// Nothing when the two texts are the same; else what differs: a text of
// several lines line by line, a single line with the place of its first
// different character.
inline std::optional<QString> ecartEntreTextes(const QString& vu, const QString& attendu)
{
    if (vu == attendu)
        return std::nullopt;
    if (vu.contains(u'\n') || attendu.contains(u'\n'))
        return ecartEntreListes(vu.split(u'\n'), attendu.split(u'\n'), "line");
    qsizetype n = 0;
    while (n < vu.size() && n < attendu.size() && vu.at(n) == attendu.at(n))
        ++n;
    return QStringLiteral("character %1 is the first that differs\n   seen:     %2\n   expected: %3")
        .arg(n + 1)
        .arg(enClair(vu), enClair(attendu));
}

// The same for lists of texts (the phrases a screen reader heard...).
inline std::optional<QString> ecartEntreTextes(const QStringList& vus, const QStringList& attendus)
{
    return ecartEntreListes(vus, attendus, "item");
}

// QCOMPARE for texts.
#define COMPARER_TEXTES(vu, attendu)                                                           \
    do {                                                                                       \
        if (const auto verlume_ecart_ = ::ecartEntreTextes((vu), (attendu))) {                 \
            QTest::qFail(qUtf8Printable(QStringLiteral("COMPARER_TEXTES(" #vu ", " #attendu    \
                                                       "): ")                                  \
                                        + *verlume_ecart_),                                    \
                         __FILE__, __LINE__);                                                  \
            return;                                                                            \
        }                                                                                      \
    } while (false)
