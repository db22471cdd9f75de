#include "ProcessEnd.h"

#include <cstdio>
#include <cstdlib>

namespace quillane {

void EndProcessNow(int exitCode)
{
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

} // namespace quillane
