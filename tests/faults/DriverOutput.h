#pragma once

#include "AnsweringPrompts.h"

#include "ui/frame/MainFrame.h"

#include <QStringList>

#include <cstdio>

#include <unistd.h>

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

// The drivers' end of the program: what is left to report, the exit code, and out at once.
inline quillane::MainFrame::ProgramEnd ReportAndExit(const AnsweringPrompts &prompts, qsizetype &reported)
{
    return [&prompts, &reported](int code) {
        ReportMessages(prompts, reported);
        Say(QStringLiteral("ended %1").arg(code));
        std::fflush(nullptr);
        _exit(code);
    };
}
