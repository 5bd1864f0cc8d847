// Forms of the window-layer tests' own, and the main form named for a scope.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <vector>

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Timer.h"

namespace korvane::testing {

class TestForm : public ui::Form {
 public:
  explicit TestForm(const wchar_t* name = L"TestForm",
                    const ui::FormStyle& style = ui::kMainWindowStyle)
      : Form(name, style, ui::FontSpec{L"Verdana", 11}) {
    SetClientSize(300, 200);
  }
};

// Names `form` the main window until the scope ends.
class MainFormScope {
 public:
  explicit MainFormScope(ui::Form& form) : previous_(ui::Application::MainForm()) {
    ui::Application::SetMainForm(&form);
  }
  ~MainFormScope() { ui::Application::SetMainForm(previous_); }
  MainFormScope(const MainFormScope&) = delete;
  MainFormScope& operator=(const MainFormScope&) = delete;

 private:
  ui::Form* previous_;
};

class UiLayerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ui::Application::Initialize(); }
};

// The modal result of a form that no step ended.
inline constexpr int kStillOpen = 99;

// Shows `form` modally and takes one step each time its messages have all
// been handled; a form still open after the last step ends with kStillOpen.
inline int ShowModalWithSteps(ui::Form& form, const std::vector<std::function<void()>>& steps) {
  ui::Timer idle(form, 1, true);
  size_t next = 0;
  idle.OnTimer = [&] {
    if (next < steps.size()) {
      steps[next++]();
      return;
    }
    idle.SetEnabled(false);
    form.SetModalResult(kStillOpen);
  };
  return form.ShowModal();
}

// A key pressed as the keyboard reports it to the focused window.
inline void PostKey(HWND target, WPARAM key, bool alt = false) {
  const LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyW(static_cast<UINT>(key), 0)) << 16;
  ::PostMessageW(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key,
                 1 | scan | (alt ? LPARAM{1} << 29 : 0));
}

}  // namespace korvane::testing
