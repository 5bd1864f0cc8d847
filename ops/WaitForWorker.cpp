#include "ops/WaitForWorker.h"

#include "settings/ProcessState.h"
#include "ui/Application.h"

namespace korvane {

bool WaitForWorker(HANDLE thread) {
  for (;;) {
    DWORD code = 0;
    if (!::GetExitCodeThread(thread, &code)) return false;
    if (code != STILL_ACTIVE) return true;
    ::SleepEx(1, TRUE);
    ui::Application::ProcessMessages();
    if (AppClosing) return false;
  }
}

}  // namespace korvane
