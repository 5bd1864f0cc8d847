// Runs a function when the scope ends, on every way out, unless dismissed.
#pragma once

#include <utility>

namespace korvane {

template <class F>
class ScopeExit {
 public:
  explicit ScopeExit(F fn) noexcept(noexcept(F(std::move(fn)))) : fn_(std::move(fn)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() {
    if (armed_) fn_();
  }

  void Dismiss() noexcept { armed_ = false; }

 private:
  F fn_;
  bool armed_ = true;
};

}  // namespace korvane
