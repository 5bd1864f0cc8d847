// Forms of the window-layer tests' own, and the main form named for a scope.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include "ui/Application.h"
#include "ui/Form.h"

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

}  // namespace korvane::testing
