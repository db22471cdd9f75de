#pragma once

#include <QString>

namespace quillane {

// The program's own modules (the record window's charts, the speech), each opened the first time
// it is needed, so that startup loads none of the libraries behind them. They lie in the
// program's folder of modules, found from the program's own folder where the package installs
// them and in the build tree alike, else where the build left them (for the tests and benchmarks
// that run from other folders of the build).
QString ModulePath(const QString &file);

// The entry `name` of the module `file`, which then stays loaded for the rest of the run; null,
// with the loader's reason in `failure`, when it cannot be had.
QFunctionPointer ModuleEntry(const QString &file, const char *name, QString &failure);

} // namespace quillane
