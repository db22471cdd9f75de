#pragma once

#include "AnsweringPrompts.h"
#include "FileFixtures.h"

#include "state/RecordState.h"
#include "ui/card/CardWindow.h"
#include "ui/card/VerbBox.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/RecordBarWidget.h"
#include "ui/list/ListWindow.h"
#include "ui/list/VerbGrid.h"
#include "ui/platform/ProgramSpeech.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

// What the program remembers for the user goes to a folder of this test run's own: never the
// user's, and never one that tests running side by side share.
inline QTemporaryDir settingsFolder;
inline const bool settingsApart
    = (qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsFolder.path())), true);

// Widget tests never reach the desktop's speech, whose service may not answer here: unless a
// test gives a speaker of its own, nothing can speak, as on a machine without speech.
struct NoSpeech final : quillane::speech::Speaker {
    bool available() const override { return false; }
    void say(const quillane::speech::Utterance &) override { }
    void beep() override { }
};
inline NoSpeech noSpeech;
inline const bool speechSilenced = (quillane::SetProgramSpeaker(&noSpeech), true);
// Nor is anything written out in IPA unless a test gives a phonemizer of its own.
inline const bool phonemesSilenced = (quillane::SetProgramPhonemizer(nullptr), true);

// The real frame over a temporary folder holding `records` records (none: no file), its
// message boxes answered by the test and its ending recorded instead of ending the process.
struct FrameFixture {
    TempFolder folder;
    AnsweringPrompts prompts;
    int exitCode = -1;
    std::unique_ptr<quillane::MainFrame> frame;
    bool started = false;

    explicit FrameFixture(int records, bool show = true)
    {
        if (records > 0)
            folder.write(FileOfRecords(records));
        start(show);
    }

    // The same over a file holding `data`.
    FrameFixture(const QByteArray &data, bool show)
    {
        folder.write(data);
        start(show);
    }

    void start(bool show)
    {
        frame = std::make_unique<quillane::MainFrame>([this](int code) { exitCode = code; }, &prompts);
        started = frame->load();
        if (started && show) {
            frame->show();
            frame->activateWindow();
            (void)QTest::qWaitForWindowActive(frame.get());
        }
    }

    quillane::CardWindow *card() const { return frame->cardWindow(); }
    quillane::VerbBox *box(int i) const { return card()->box(i); }
    quillane::VerbGrid *grid() const { return frame->listWindow()->grid(); }
    QScrollBar *bar() const { return frame->recordBarWidget()->scrollBar(); }
    QString label() const { return frame->recordBarWidget()->label()->text(); }
    QPushButton *cardButton(int i) const { return card()->button(i); }
    template <typename T = QWidget> T *named(const QString &name) const
    {
        return frame->findChild<T *>(name);
    }
    int current() const { return quillane::Shared().CurrentRecord; }
    const QStringList &shown() const { return prompts.shown(); }
};

// Types `text` one character at a time, as a keyboard or an input method delivers it.
inline void Type(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

inline QString Padded(const QString &text)
{
    return text + QString(20 - text.size(), u' ');
}

// Whether the widget's whole rectangle lies inside `within`, an ancestor.
inline bool ShownWhole(const QWidget *widget, const QWidget *within)
{
    return within->rect().contains(QRect(widget->mapTo(within, QPoint(0, 0)), widget->size()));
}
