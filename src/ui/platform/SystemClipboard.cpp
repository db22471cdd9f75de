/*
 * Passes plain text to and from Qt's clipboard, which needs the application object to exist.
 */
#include "SystemClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quillane {

QString SystemClipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}

void SystemClipboard::setText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace quillane
