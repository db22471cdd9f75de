/*
 * Swaps in a Qt message handler for as long as a guard lives. Hold queues ordinary messages and
 * ends the process on a fatal one; the destructor restores the earlier handler and replays the
 * queue. The queue and the earlier handler are file-level variables, so only one guard may exist
 * at a time.
 */
#include "DisplayGuard.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <utility>

#include <unistd.h>

namespace quillane {

namespace {

struct HeldMessage {
    QtMsgType type;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> held;

QByteArray NoDisplayLine()
{
    const QByteArray display = qgetenv("DISPLAY");
    const QString where = display.isEmpty()
        ? QStringLiteral("DISPLAY が設定されていません")
        : QStringLiteral("DISPLAY=%1").arg(QString::fromLocal8Bit(display));
    return QStringLiteral("Quillane: 画面（ディスプレイ）に接続できないため起動できません（%1）。"
                          "デスクトップの中から起動してください。\n")
        .arg(where)
        .toUtf8();
}

void Hold(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtFatalMsg) {
        const QByteArray line = NoDisplayLine();
        (void)!::write(STDERR_FILENO, line.constData(), static_cast<std::size_t>(line.size()));
        ::_exit(1);
    }
    held.append({ type, text });
}

} // namespace

DisplayGuard::DisplayGuard()
{
    previousHandler = qInstallMessageHandler(Hold);
}

DisplayGuard::~DisplayGuard()
{
    // Restored first: replaying goes through the installed handler, so Hold would otherwise append
    // to the list being walked.
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &message : std::as_const(held))
        qt_message_output(message.type, QMessageLogContext(), message.text);
    held.clear();
}

} // namespace quillane
