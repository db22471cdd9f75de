#pragma once

#include <QWidget>

class QTextBrowser;

namespace quillane {

// The guide to the program: a window of its own beside the frame rather than a dialog over it,
// so that it stays open while the user works. Its page is one of the program's resources and
// needs no browser.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *frame);

    QTextBrowser *browser() const { return browser_; }

private:
    QTextBrowser *browser_;
};

// Help › 使い方: the frame's help window, made on first use, beside the frame and in front.
void ShowHelp(QWidget *frame);

// Help › バージョン情報: the version, the licence, Qt's version and where the files are, in a
// box over `frame`.
void ShowAbout(QWidget *frame);

} // namespace quillane
