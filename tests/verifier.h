#pragma once

// Checking a Constat in a Qt Test function, and waiting for one.

#include "constat.h"

#include <QDeadlineTimer>
#include <QTest>

// Polls `constater` until it holds, processing events, for delaiMs at most;
// its last finding, with the delay, when it never held.
template <typename Condition>
Constat attendre(Condition constater, int delaiMs = attenteMs)
{
    const QDeadlineTimer fin(delaiMs);
    Constat constat = constater();
    while (!constat.ok() && !fin.hasExpired()) {
        QTest::qWait(10);
        constat = constater();
    }
    return constat.ok() ? constat : constat.dans(QStringLiteral("after %1 ms").arg(delaiMs));
}

// QVERIFY for a Constat: the failure prints the expression and what it says.
#define VERIFIER(expression)                                                                   \
    do {                                                                                       \
        const Constat verlume_constat_ = (expression);                                         \
        if (!verlume_constat_.ok()) {                                                          \
            QTest::qFail(qUtf8Printable(QStringLiteral(#expression ": ")                       \
                                        + verlume_constat_.explication()),                     \
                         __FILE__, __LINE__);                                                  \
            return;                                                                            \
        }                                                                                      \
    } while (false)
