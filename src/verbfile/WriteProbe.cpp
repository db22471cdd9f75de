/*
 * Keeps one process-wide pointer, set and read without locking or ownership.
 */
#include "WriteProbe.h"

namespace quillane {

namespace {

WriteProbe *Probe = nullptr;

} // namespace

void SetWriteProbe(WriteProbe *probe)
{
    Probe = probe;
}

WriteProbe *CurrentWriteProbe()
{
    return Probe;
}

} // namespace quillane
