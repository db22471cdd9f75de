#pragma once

#include "ui/help/HelpTopic.h"
#include "ui/platform/EditCommands.h"

#include <QObject>
#include <QString>

namespace quillane {

// What a window over the frame answers when it is in front. The frame has one action for each
// of Cut, Copy, Paste, 使い方 (F1) and 発音 (F4), and each asks the window in front: no window
// declares its own key for them, so they are right in every window that answers this. A widget
// answers it by deriving from it and naming it in Q_INTERFACES, which lets the frame find it in
// a window a module made as well.
class ChildWindow {
public:
    virtual ~ChildWindow() = default;

    // The section of the guide for this window.
    virtual HelpTopic helpTopic() const = 0;
    // What 発音 reads aloud here now; empty: nothing, and the bell rings.
    virtual QString spokenText() const { return {}; }
    // What Cut, Copy and Paste act on here now; null: nothing.
    virtual TextTarget *editTarget() { return nullptr; }

protected:
    ChildWindow() = default;
    ChildWindow(const ChildWindow &) = default;
    ChildWindow &operator=(const ChildWindow &) = default;
};

} // namespace quillane

Q_DECLARE_INTERFACE(quillane::ChildWindow, "org.quillane.ChildWindow/1")
