#include "ProcessEnd.h"

#include <cstdio>
#include <cstdlib>

namespace quillane {

void EndProcessNow(int exitCode)
{
    // Our own streams only: flushing every stream would wait for the lock of a library's, and
    // the speech service's connection holds its stream's lock for as long as its reader thread
    // waits for the service to say something.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(exitCode);
}

} // namespace quillane
