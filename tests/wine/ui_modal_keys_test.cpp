// How a modal form ends by the keyboard and the close box, and what Enter
// does: keys are posted to the focused control as the keyboard posts them,
// and the form's own modal loop handles them.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/wine/ui_layer_fixture.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Timer.h"

namespace korvane::testing {
namespace {

using ui::Bounds;

// A dialog with a text field, a check box and two buttons.
struct Dialog : TestForm {
  explicit Dialog(const ui::FormStyle& style = ui::kDialogStyle) : TestForm(L"Dialog", style) {
    ok.OnClick = [this] {
      ++okClicks;
      SetModalResult(ui::mrOk);
    };
    other.OnClick = [this] { ++otherClicks; };
    box.OnClick = [this] { ++boxClicks; };
    OnClose = [this] { ++closes; };
  }
  ui::Edit edit{*this, L"Edit1", Bounds(10, 10, 200, 23)};
  ui::CheckBox box{*this, L"CheckBox1", Bounds(10, 40, 200, 17), L"Box", false};
  ui::Button ok{*this, L"Button1", Bounds(10, 70, 80, 25), L"OK"};
  ui::Button other{*this, L"Button2", Bounds(100, 70, 80, 25), L"Other"};
  int okClicks = 0;
  int otherClicks = 0;
  int boxClicks = 0;
  int closes = 0;
};

// Fixed border and caption, no system menu: no close box, Alt+F4 still works.
constexpr ui::FormStyle kNoSystemMenu{WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME};

TEST_F(UiLayerTest, EscAltF4AndTheCloseBoxEndAModalFormWithCancel) {
  const struct {
    const char* Name;
    ui::FormStyle Style;
    std::function<void(Dialog&)> Press;
  } cases[] = {
      {"Esc in a text field", ui::kDialogStyle,
       [](Dialog& d) { PostKey(d.edit.Handle(), VK_ESCAPE); }},
      {"Esc on a button", ui::kDialogStyle, [](Dialog& d) { PostKey(d.ok.Handle(), VK_ESCAPE); }},
      {"Alt+F4", ui::kDialogStyle, [](Dialog& d) { PostKey(d.edit.Handle(), VK_F4, true); }},
      {"Alt+F4 without a system menu", kNoSystemMenu,
       [](Dialog& d) { PostKey(d.box.Handle(), VK_F4, true); }},
      {"the close box", ui::kDialogStyle,
       [](Dialog& d) { ::PostMessageW(d.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  for (const auto& c : cases) {
    Dialog dialog(c.Style);
    EXPECT_EQ(ShowModalWithSteps(dialog, {[&] { c.Press(dialog); }}), ui::mrCancel) << c.Name;
    EXPECT_EQ(dialog.closes, 1) << c.Name;
    EXPECT_EQ(dialog.okClicks, 0) << c.Name;
    EXPECT_FALSE(::IsWindowVisible(dialog.Handle())) << c.Name;
  }
}

TEST_F(UiLayerTest, EnterAcceptsNothingUnlessTheFormNamesADefaultButton) {
  Dialog dialog;
  EXPECT_EQ(dialog.DefaultButton(), nullptr);
  EXPECT_EQ(ShowModalWithSteps(dialog, {[&] { PostKey(dialog.edit.Handle(), VK_RETURN); },
                                        [&] { PostKey(dialog.box.Handle(), VK_RETURN); }}),
            kStillOpen);
  EXPECT_EQ(dialog.okClicks, 0);
  EXPECT_EQ(dialog.boxClicks, 0);
  EXPECT_FALSE(dialog.box.Checked());
  EXPECT_EQ(dialog.closes, 0);

  // Named, it takes Enter from any control but a push button, which takes
  // Enter as a click of its own.
  dialog.SetDefaultButton(&dialog.ok);
  EXPECT_NE(::GetWindowLongW(dialog.ok.Handle(), GWL_STYLE) & BS_DEFPUSHBUTTON, 0);
  EXPECT_EQ(ShowModalWithSteps(dialog, {[&] { PostKey(dialog.other.Handle(), VK_RETURN); }}),
            kStillOpen);
  EXPECT_EQ(dialog.otherClicks, 1);
  EXPECT_EQ(dialog.okClicks, 0);
  EXPECT_EQ(ShowModalWithSteps(dialog, {[&] { PostKey(dialog.box.Handle(), VK_RETURN); }}),
            ui::mrOk);
  EXPECT_EQ(dialog.okClicks, 1);
  EXPECT_EQ(dialog.boxClicks, 0);

  // A disabled default button is not pressed.
  dialog.ok.SetEnabled(false);
  EXPECT_EQ(ShowModalWithSteps(dialog, {[&] { PostKey(dialog.edit.Handle(), VK_RETURN); }}),
            kStillOpen);
  EXPECT_EQ(dialog.okClicks, 1);
}

TEST_F(UiLayerTest, KeysTheFocusedControlTakesItself) {
  Dialog dialog;
  dialog.SetDefaultButton(&dialog.ok);
  ui::Memo memo(dialog, L"Memo1", Bounds(10, 100, 200, 60));
  ui::ComboBox list(dialog, L"ComboBox1", Bounds(10, 165, 200, 21));
  list.AddItem(L"English");
  list.AddItem(L"Deutsch");
  bool droppedAfterEsc = true;
  // Enter in a memo is a new line; Esc on an open list closes the list only.
  EXPECT_EQ(ShowModalWithSteps(dialog, {[&] { PostKey(memo.Handle(), VK_RETURN); },
                                        [&] {
                                          ::SendMessageW(list.Handle(), CB_SHOWDROPDOWN, TRUE, 0);
                                          PostKey(list.Handle(), VK_ESCAPE);
                                        },
                                        [&] {
                                          droppedAfterEsc = ::SendMessageW(
                                              list.Handle(), CB_GETDROPPEDSTATE, 0, 0);
                                        }}),
            kStillOpen);
  EXPECT_EQ(memo.Text(), L"\r\n");
  EXPECT_FALSE(droppedAfterEsc);
  EXPECT_EQ(dialog.okClicks, 0);
  EXPECT_EQ(dialog.closes, 0);
}

TEST_F(UiLayerTest, EscLeavesAFormThatIsNotModalOpen) {
  TestForm main(L"Main");
  ui::Memo memo(main, L"Memo1", Bounds(10, 10, 200, 60));
  main.Show();
  PostKey(memo.Handle(), VK_ESCAPE);
  PostKey(main.Handle(), VK_ESCAPE);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(main.Closed());
  EXPECT_TRUE(::IsWindowVisible(main.Handle()));
  EXPECT_TRUE(::IsWindow(memo.Handle()));
}

}  // namespace
}  // namespace korvane::testing
