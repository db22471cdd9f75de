/*
 * Finds a module file and resolves a function in it. When neither place has the file, the
 * installed path is returned, so loading then fails on that path.
 */
#include "Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace quillane {

QString ModulePath(const QString &file)
{
    const QString installed = QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QStringLiteral(QUILLANE_MODULES_FROM_BIN "/") + file);
    if (QFileInfo::exists(installed))
        return installed;
    const QString built = QStringLiteral(QUILLANE_MODULES_BUILT "/") + file;
    return QFileInfo::exists(built) ? built : installed;
}

QFunctionPointer ModuleEntry(const QString &file, const char *name, QString &failure)
{
    // QLibrary's destructor does not unload the library, so the entry outlives this local.
    QLibrary module(ModulePath(file));
    const QFunctionPointer entry = module.resolve(name);
    if (!entry)
        failure = module.errorString();
    return entry;
}

} // namespace quillane
