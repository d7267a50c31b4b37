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

// Nothing when the two texts are the same; else what differs, line by line
// when either has several.
inline std::optional<QString> ecartEntreTextes(const QString& vu, const QString& attendu)
{
    if (vu == attendu)
        return std::nullopt;
    const QStringList lignesVues = vu.split(u'\n');
    const QStringList lignesAttendues = attendu.split(u'\n');
    if (lignesVues.size() == 1 && lignesAttendues.size() == 1)
        return QStringLiteral("\n   seen:     %1\n   expected: %2").arg(enClair(vu), enClair(attendu));
    const qsizetype communes = std::min(lignesVues.size(), lignesAttendues.size());
    qsizetype n = 0;
    while (n < communes && lignesVues.at(n) == lignesAttendues.at(n))
        ++n;
    const auto ligne = [](const QStringList& lignes, qsizetype i) {
        return i < lignes.size() ? enClair(lignes.at(i)) : QStringLiteral("(no such line)");
    };
    return QStringLiteral("line %1 is the first that differs (%2 lines seen, %3 expected)"
                          "\n   seen:     %4\n   expected: %5")
        .arg(n + 1)
        .arg(lignesVues.size())
        .arg(lignesAttendues.size())
        .arg(ligne(lignesVues, n), ligne(lignesAttendues, n));
}

// QCOMPARE for texts.
#define COMPARER_TEXTES(vu, attendu)                                                           \
    do {                                                                                       \
        if (const auto verlume_ecart_ = ecartEntreTextes((vu), (attendu))) {                   \
            QTest::qFail(qUtf8Printable(QStringLiteral("COMPARER_TEXTES(" #vu ", " #attendu    \
                                                       "): ")                                  \
                                        + *verlume_ecart_),                                    \
                         __FILE__, __LINE__);                                                  \
            return;                                                                            \
        }                                                                                      \
    } while (false)
