#pragma once

#include "reference/Conjugator.h"

#include <QString>

class QWidget;

// The program's one reference conjugator: looked for, never loaded, at startup; loaded at the
// first command that needs it and kept until the program ends.
namespace quillane::reference {

// True when the reference is installed (the files are there; nothing is loaded).
bool Available();

// The conjugator, loaded now if it is not yet: on a worker thread, a progress note over `parent`
// once it takes longer than a moment. Null when it cannot be loaded (the user has been told) or
// is being loaded already.
const Conjugator *Reference(QWidget *parent);

// The conjugator if it is loaded, null otherwise: for what must not wait for it.
const Conjugator *LoadedReference();

} // namespace quillane::reference
