#pragma once

#include <cstddef>

namespace quillane {

// Test seam for the crash simulator. When one is set, every write of the data file and its
// journal first asks `bytes` how many of `size` bytes to put down, and `sync` stands in for
// every sync, false for a sync that failed (EIO); either may throw to stop the save there, as a
// power cut would. The simulator stops the process, not the kernel, so what a sync would make
// durable is already what the next open reads. The program never sets one.
class WriteProbe {
public:
    virtual std::size_t bytes(std::size_t size) = 0;
    virtual bool sync() = 0;
    virtual ~WriteProbe() = default;
};

void SetWriteProbe(WriteProbe *probe);
// The probe set, or null: the file I/O helpers ask it before every write and sync.
WriteProbe *CurrentWriteProbe();

} // namespace quillane
