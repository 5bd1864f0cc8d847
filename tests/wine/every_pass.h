// Runs `tick` on this thread every few milliseconds while it serves its
// messages, also inside a modal loop, a menu or a run's wait, until the
// object goes. One at a time.
#pragma once

#include <windows.h>

#include <functional>
#include <utility>

namespace korvane::testing {

class EveryPass {
 public:
  explicit EveryPass(std::function<void()> tick, UINT everyMs = 5) {
    Tick() = std::move(tick);
    id_ = ::SetTimer(nullptr, 0, everyMs, &EveryPass::Proc);
  }
  ~EveryPass() {
    ::KillTimer(nullptr, id_);
    Tick() = nullptr;
  }
  EveryPass(const EveryPass&) = delete;
  EveryPass& operator=(const EveryPass&) = delete;

 private:
  static std::function<void()>& Tick() {
    static std::function<void()> tick;
    return tick;
  }
  static void CALLBACK Proc(HWND, UINT, UINT_PTR, DWORD) {
    if (Tick()) Tick()();
  }
  UINT_PTR id_ = 0;
};

}  // namespace korvane::testing
