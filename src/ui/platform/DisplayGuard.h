#pragma once

namespace quillane {

// Qt ends a program it cannot give a display (no DISPLAY, an unreachable one) with an abort
// and advice to reinstall. While a DisplayGuard lives, which is while the application object is
// made, Qt's messages are held back: a fatal one is replaced by one line of ours on standard
// error and exit status 1; the others are passed on when the guard goes.
class DisplayGuard {
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;
};

} // namespace quillane
