// One run of a tab's worker, the way every tab runs one: the worker starts
// through the swappable thread creation; while it runs, the tab's own
// controls are disabled and the user-interface thread waits in
// WaitForWorker; once the worker has ended, the reports it posted that are
// still queued are applied; then the controls are restored, by Restore() or
// when the run object goes away, whichever comes first.
//
// The focus follows the controls: one that is disabled while it has the
// focus hands it on to the next control and gets it back when it is enabled
// again (unless the user has put it elsewhere meanwhile); a run that starts
// with the focus nowhere in the window leaves it on the first of the
// disabled controls, the tab's main button, when it ends.
//
//   TWorkerRun run({{&Button9, &Button7}, [&] { Button9.SetCaption(wait); },
//                   [&] { Button9.SetCaption(verify); }});
//   switch (run.Run(StartVerifyThread(job))) { ... }
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "ui/Control.h"
#include "win32/Handles.h"

namespace korvane {

enum class TRunOutcome {
  // The worker could not be started: nothing was disabled or waited for.
  NotStarted,
  // The worker has ended; its exit code and its job's results can be read.
  Ended,
  // The wait stopped before the worker was seen to end (the main window
  // closed, or the thread's state could not be read): the worker runs on
  // and its results must not be read.
  Abandoned,
};

struct TRunControls {
  // Disabled while the worker runs, enabled again when the run is restored;
  // the tab's main button first.
  std::vector<ui::Control*> Disabled;
  // Runs once the worker has started, before the controls are disabled (so
  // that a control it enables, such as Stop, can take the focus).
  std::function<void()> OnRunning;
  // Runs when the run is restored, after the controls are enabled.
  std::function<void()> OnRestore;
};

class TWorkerRun {
 public:
  explicit TWorkerRun(TRunControls controls);
  ~TWorkerRun();
  TWorkerRun(const TWorkerRun&) = delete;
  TWorkerRun& operator=(const TWorkerRun&) = delete;

  // Messages `message` posted to `window` that are still queued when the
  // worker has ended are handed to `take`, in the order they were posted,
  // before Run returns Ended.
  void DrainOnEnd(HWND window, UINT message, std::function<void(WPARAM, LPARAM)> take);

  // Takes the worker just started (empty when it could not be: see
  // StartJobThread), disables the controls and waits for it.
  TRunOutcome Run(UniqueHandle worker);

  // The worker's exit code once Run returned Ended; STILL_ACTIVE otherwise.
  DWORD ExitCode() const noexcept { return exitCode_; }

  // Enables the controls again and runs OnRestore; only the first call acts.
  void Restore();

 private:
  void Drain();

  TRunControls controls_;
  HWND drainWindow_ = nullptr;
  UINT drainMessage_ = 0;
  std::function<void(WPARAM, LPARAM)> take_;
  DWORD exitCode_ = STILL_ACTIVE;
  bool disabled_ = false;
  bool focusNowhere_ = false;
};

}  // namespace korvane
