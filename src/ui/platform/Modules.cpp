#include "Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

namespace quillane {

QString ModulePath(const QString &file)
{
    const QString folder = qEnvironmentVariable("QUILLANE_MODULES");
    if (!folder.isEmpty())
        return QDir(folder).filePath(file);
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral(QUILLANE_MODULES_FROM_BIN "/") + file);
}

QObject *ModuleObject(const QString &file, QString &failure)
{
    // A loader for the same file shares the library and its one object with every other.
    QPluginLoader loader(ModulePath(file));
    // Kept mapped to the process's very end: a voice's thread left running at the end, inside a
    // service that never answered, is still inside the module's code.
    loader.setLoadHints(QLibrary::PreventUnloadHint);
    QObject *object = loader.instance();
    if (!object)
        failure = loader.errorString();
    return object;
}

} // namespace quillane
