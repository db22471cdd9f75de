#pragma once

#include "AnsweringPrompts.h"

#include <QStringList>

#include <cstdio>

// What the fault drivers print for their scripts: one fact a line, flushed at once so a killed
// driver has said everything it did.
inline void Say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// The messages shown since the last report, each on one line.
inline void ReportMessages(const AnsweringPrompts &prompts, qsizetype &reported)
{
    const QStringList &shown = prompts.shown();
    for (; reported < shown.size(); ++reported)
        Say(QStringLiteral("message: ") + QString(shown[reported]).replace(u'\n', u' '));
}
