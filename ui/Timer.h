// A timer of a form: OnTimer runs on the user-interface thread every
// Interval milliseconds while the timer is enabled.
#pragma once

#include <windows.h>

#include <functional>

namespace korvane::ui {

class Form;

class Timer {
 public:
  Timer(Form& owner, UINT interval, bool enabled);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  bool Enabled() const noexcept { return enabled_; }
  void SetEnabled(bool enabled);
  UINT Interval() const noexcept { return interval_; }
  // A running timer is armed again with the new interval.
  void SetInterval(UINT interval);

  std::function<void()> OnTimer;

  // For Form.
  UINT_PTR Id() const noexcept { return id_; }
  void Tick();

 private:
  void Arm();

  Form& owner_;
  UINT_PTR id_;
  UINT interval_;
  bool enabled_ = false;
};

}  // namespace korvane::ui
