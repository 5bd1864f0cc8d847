#include "ops/WorkerRun.h"

#include <utility>

#include "ops/WaitForWorker.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Palette.h"

namespace korvane {

TWorkerRun::TWorkerRun(TRunControls controls) : controls_(std::move(controls)) {}

TWorkerRun::~TWorkerRun() {
  try {
    Restore();
  } catch (...) {
    // Restoring only sets window states; nothing is left to undo.
  }
}

void TWorkerRun::DrainOnEnd(HWND window, UINT message, std::function<void(WPARAM, LPARAM)> take) {
  drainWindow_ = window;
  drainMessage_ = message;
  take_ = std::move(take);
}

TRunOutcome TWorkerRun::Run(UniqueHandle worker) {
  if (!worker) return TRunOutcome::NotStarted;
  focusNowhere_ = !controls_.Disabled.empty() &&
                  controls_.Disabled.front()->OwnerForm().FocusedChild() == nullptr;
  if (controls_.OnRunning) controls_.OnRunning();
  for (ui::Control* control : controls_.Disabled) control->SetEnabled(false);
  disabled_ = true;
  const bool ended = WaitForWorker(worker.get());
  // A change of the user's colours told while the run kept the window busy
  // may have gone unheard: the palette is read again as the run ends.
  if (ended && ui::Palette::Refresh()) ui::Application::ApplyPalette();
  if (!ended || !::GetExitCodeThread(worker.get(), &exitCode_) || exitCode_ == STILL_ACTIVE) {
    exitCode_ = STILL_ACTIVE;
    return TRunOutcome::Abandoned;
  }
  Drain();
  return TRunOutcome::Ended;
}

void TWorkerRun::Drain() {
  // The worker has ended, so everything it posted is queued: apply it now,
  // before the run's end steps.
  if (!take_) return;
  MSG message;
  while (::PeekMessageW(&message, drainWindow_, drainMessage_, drainMessage_, PM_REMOVE)) {
    take_(message.wParam, message.lParam);
  }
}

void TWorkerRun::Restore() {
  if (!disabled_) return;
  disabled_ = false;
  for (ui::Control* control : controls_.Disabled) control->SetEnabled(true);
  if (controls_.OnRestore) controls_.OnRestore();
  if (focusNowhere_) {
    ui::Control& main = *controls_.Disabled.front();
    ui::Form& form = main.OwnerForm();
    if (form.FocusedChild() == nullptr && main.Visible() && main.Enabled()) {
      form.FocusChild(main.Handle());
    }
  }
}

}  // namespace korvane
