#pragma once

#include <QString>

#include <QObject>

namespace quillane {

// The program's own modules (the history window's charts, the speech), Qt plugins each opened the
// first time it is needed, so that startup loads none of the libraries behind them. They lie in
// the program's folder of modules, found from the program's own folder where the package
// installs them and in the build tree alike; QUILLANE_MODULES names another folder (the tests
// and benchmarks that run from other folders of the build set it).
QString ModulePath(const QString &file);

// The plugin object of the module `file`, which then stays loaded for the rest of the run; null,
// with the loader's reason in `failure`, when it cannot be had.
QObject *ModuleObject(const QString &file, QString &failure);

// The module's object as the interface it implements; null, with the reason, when it cannot be
// had or is not one.
template <typename Interface> Interface *LoadModule(const QString &file, QString &failure)
{
    auto *module = qobject_cast<Interface *>(ModuleObject(file, failure));
    if (!module && failure.isEmpty())
        failure = QStringLiteral("%1: not the expected module").arg(file);
    return module;
}

} // namespace quillane
