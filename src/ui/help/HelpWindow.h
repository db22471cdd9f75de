#pragma once

#include "HelpTopic.h"

#include <QRect>
#include <QTimer>
#include <QWidget>

#include <optional>

class QTextBrowser;

namespace quillane {

// The guide to the program: a window of its own beside the frame rather than a dialog over it,
// so that it stays open while the user works. Its page is one of the program's resources and
// needs no browser. Where the user leaves it and how large is remembered for the next time.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *frame);

    QTextBrowser *browser() const { return browser_; }

    // In front, scrolled to the section of `topic`.
    void showTopic(HelpTopic topic);

    // Where the user last left the window (its inner rectangle), if anywhere.
    static std::optional<QRect> rememberedPlace();

protected:
    void hideEvent(QHideEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rememberPlace() const;
    void leaveRoomBelow();

    QTextBrowser *browser_;
    // A drag moves the window many times: its place is written once the moves have stopped
    // (the program may end at once, without hiding the window first).
    QTimer remember_;
};

// The section of the guide for the dialog `window`, if it is one of those of CSV or printing.
std::optional<HelpTopic> DialogHelpTopic(const QWidget *window);

// Help › バージョン情報: the version, the licence, Qt's version and where the files are, in a
// box over `frame`.
void ShowAbout(QWidget *frame);

} // namespace quillane
