#include "ops/WaitForWorker.h"

#include "settings/ProcessState.h"
#include "ui/Application.h"

namespace korvane {

bool WaitForWorker(HANDLE thread) {
  for (;;) {
    DWORD code = 0;
    if (!::GetExitCodeThread(thread, &code)) return false;
    if (code != STILL_ACTIVE) return true;
    // A pause of at most 1 ms (alertable), cut short when the worker ends
    // or a message comes: one call of the system's where a sleep, an exit
    // code and a look at the queue took three. Under Wine each is a call to
    // its server, which the worker's views and reports wait for too.
    ::MsgWaitForMultipleObjectsEx(1, &thread, 1, QS_ALLINPUT, MWMO_ALERTABLE | MWMO_INPUTAVAILABLE);
    ui::Application::ProcessMessages();
    if (AppClosing) return false;
  }
}

}  // namespace korvane
