/*
 * Puts the program's background work on Qt's global thread pool, one pool for the whole process.
 */
#include "Background.h"

#include <QThreadPool>

namespace quillane::background {

QThreadPool &Pool()
{
    return *QThreadPool::globalInstance();
}

void Start(std::function<void()> task)
{
    Pool().start(std::move(task));
}

} // namespace quillane::background
