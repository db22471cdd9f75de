#pragma once

namespace quillane {

// Ends the process at once: no handler, no event and no destructor runs after it. The data
// file is closed (and every write synced) before this is called.
[[noreturn]] void EndProcessNow(int exitCode);

} // namespace quillane
