// A place where tests put a function of their own instead of a system
// dialog. Empty means the system's dialog.
#pragma once

#include <functional>
#include <utility>

namespace korvane::ui {

template <class Signature>
class Seam {
 public:
  using Function = std::function<Signature>;

  const Function& Current() const noexcept { return current_; }
  // Puts `replacement` in place (empty: the system's dialog again) and
  // returns what was there.
  Function Replace(Function replacement) {
    Function previous = std::move(current_);
    current_ = std::move(replacement);
    return previous;
  }

 private:
  Function current_;
};

}  // namespace korvane::ui
