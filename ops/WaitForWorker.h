// How the user-interface thread waits for a worker thread: it keeps the
// windows served, and gives up when the main window closes.
#pragma once

#include <windows.h>

namespace korvane {

// Repeats: ask the thread's exit code; sleep 1 ms (alertable), or less when
// the thread ends or a message comes first; dispatch the waiting window
// messages; stop when AppClosing is set. True when the worker
// is known to have ended; false when the wait stopped for the closing window
// (the worker runs on) or the exit code could not be read.
bool WaitForWorker(HANDLE thread);

}  // namespace korvane
