#pragma once

#include "ui/platform/EditCommands.h"

namespace quillane {

// The system clipboard's plain text.
class SystemClipboard : public Clipboard {
public:
    QString text() const override;
    void setText(const QString &text) override;
};

} // namespace quillane
