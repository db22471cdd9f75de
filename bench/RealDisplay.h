#pragma once

#include <QString>

// Starts `program` the way users start it, in an X server of its own (Xvfb, no window manager),
// over files of 1 and 32,767 records in turn: one warm-up round, then `rounds` rounds. Prints
// the medians of the time from exec until the frame is mapped and of the peak memory, and the
// goals. Without Xvfb it says so and returns 0.
int RunRealDisplay(const QString &program, int rounds);
