#include "ui/Timer.h"

#include "ui/Form.h"

namespace korvane::ui {

Timer::Timer(Form& owner, UINT interval, bool enabled)
    : owner_(owner), id_(owner.RegisterTimer(*this)), interval_(interval) {
  SetEnabled(enabled);
}

Timer::~Timer() {
  SetEnabled(false);
  owner_.UnregisterTimer(*this);
}

void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled_) {
    Arm();
  } else if (owner_.Handle() != nullptr) {
    ::KillTimer(owner_.Handle(), id_);
  }
}

void Timer::SetInterval(UINT interval) {
  interval_ = interval;
  if (enabled_) Arm();
}

void Timer::Arm() {
  if (owner_.Handle() != nullptr) ::SetTimer(owner_.Handle(), id_, interval_, nullptr);
}

void Timer::Tick() {
  if (enabled_ && OnTimer) OnTimer();
}

}  // namespace korvane::ui
