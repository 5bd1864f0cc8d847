// The window layer on forms of the test's own: check boxes set from code,
// text without the system's default limit, modal forms, the error box and
// its owner, handlers that throw, and objects bound to their windows.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "settings/ErrorBox.h"
#include "tests/wine/box_watcher.h"
#include "tests/wine/form_test_support.h"
#include "tests/wine/ui_layer_fixture.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Timer.h"

namespace korvane::testing {
namespace {

using ui::Bounds;

TEST_F(UiLayerTest, CheckBoxFromCodeRunsOnClickOnlyOnAChange) {
  TestForm form;
  ui::CheckBox box(form, L"box", Bounds(10, 10, 100, 17), L"Box", false);
  int clicks = 0;
  box.OnClick = [&] { ++clicks; };
  const struct {
    bool Set;
    int ClicksAfter;
  } steps[] = {{false, 0}, {true, 1}, {true, 1}, {false, 2}, {false, 2}, {true, 3}};
  for (const auto& step : steps) {
    box.SetChecked(step.Set);
    EXPECT_EQ(box.Checked(), step.Set);
    EXPECT_EQ(clicks, step.ClicksAfter);
  }
  // The user's click toggles and runs it once.
  ::SendMessageW(box.Handle(), BM_CLICK, 0, 0);
  EXPECT_FALSE(box.Checked());
  EXPECT_EQ(clicks, 4);
}

TEST_F(UiLayerTest, TextFieldsTakeMoreThanTheDefaultLimit) {
  TestForm form;
  ui::Edit edit(form, L"edit", Bounds(10, 10, 200, 23));
  ui::Memo memo(form, L"memo", Bounds(10, 40, 200, 100));
  const std::wstring pasted(70000, L'x');
  for (ui::Edit* field : {&edit, static_cast<ui::Edit*>(&memo)}) {
    // What a paste does: replace the selection, within the field's limit.
    ::SendMessageW(field->Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pasted.c_str()));
    EXPECT_EQ(field->Text().size(), pasted.size()) << field->Name().size();
    EXPECT_GT(static_cast<DWORD>(::SendMessageW(field->Handle(), EM_GETLIMITTEXT, 0, 0)), 70000u);
  }
}

TEST_F(UiLayerTest, MemoAppendsLines) {
  TestForm form;
  ui::Memo memo(form, L"memo", Bounds(10, 40, 200, 100));
  memo.AppendLine(L"one");
  memo.AppendLine(L"two");
  EXPECT_EQ(memo.Text(), L"one\r\ntwo");
  memo.SetText(L"typed\r\n");
  memo.AppendLine(L"three");
  EXPECT_EQ(memo.Text(), L"typed\r\nthree");
}

TEST_F(UiLayerTest, ControlsAreFoundByNameWhileTheyExist) {
  TestForm form;
  ui::Button kept(form, L"Button9", Bounds(10, 10, 80, 25), L"Verify");
  {
    ui::Button gone(form, L"Button3", Bounds(10, 40, 80, 25), L"Browse...");
    EXPECT_EQ(form.FindControl(L"Button3"), &gone);
    EXPECT_EQ(ui::Window::FromHandle(gone.Handle()), &gone);
  }
  EXPECT_EQ(form.FindControl(L"Button3"), nullptr);
  // Other programs read the designer name from the window itself.
  const auto atom =
      static_cast<ATOM>(reinterpret_cast<UINT_PTR>(::GetPropW(kept.Handle(), L"Korvane.Name")));
  wchar_t name[32] = {};
  ASSERT_NE(atom, 0);
  ::GlobalGetAtomNameW(atom, name, 32);
  EXPECT_STREQ(name, L"Button9");
  EXPECT_EQ(form.FindControl(L"Button9"), &kept);
  EXPECT_EQ(ui::Window::FromHandle(kept.Handle()), &kept);
  EXPECT_EQ(ui::Window::FromHandle(::GetDesktopWindow()), nullptr);
}

TEST_F(UiLayerTest, ExceptionInAHandlerStaysInsideTheWindow) {
  TestForm form;
  ui::Button button(form, L"button", Bounds(10, 10, 80, 25), L"Go");
  int runs = 0;
  button.OnClick = [&] {
    ++runs;
    throw std::runtime_error("handler failed");
  };
  ::SendMessageW(button.Handle(), BM_CLICK, 0, 0);
  ::SendMessageW(button.Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(::IsWindow(button.Handle()));
}

TEST_F(UiLayerTest, TimerTicksOnlyWhileEnabled) {
  TestForm form;
  ui::Timer timer(form, 1, false);
  int ticks = 0;
  timer.OnTimer = [&] {
    if (++ticks == 3) timer.SetEnabled(false);
  };
  ui::Timer stopped(form, 1, false);
  int stoppedTicks = 0;
  stopped.OnTimer = [&] { ++stoppedTicks; };
  timer.SetEnabled(true);
  ASSERT_TRUE(PumpUntil([&] { return ticks == 3; }));
  EXPECT_FALSE(timer.Enabled());
  EXPECT_EQ(stoppedTicks, 0);
}

// The window the user works in during a modal form, seen from a timer that
// runs inside the modal loop.
TEST_F(UiLayerTest, ShowModalDisablesTheOwnerUntilTheResultIsSet) {
  TestForm main(L"Main");
  const MainFormScope named(main);
  main.Show();
  TestForm dialog(L"Dialog", ui::kDialogStyle);
  ui::Timer probe(dialog, 10, true);
  bool ownerEnabledInside = true;
  bool dialogVisibleInside = false;
  HWND activeInside = nullptr;
  HWND ownerInside = nullptr;
  probe.OnTimer = [&] {
    probe.SetEnabled(false);
    ownerEnabledInside = ::IsWindowEnabled(main.Handle()) != FALSE;
    dialogVisibleInside = ::IsWindowVisible(dialog.Handle()) != FALSE;
    activeInside = ui::Application::ActiveWindow();
    ownerInside = ::GetWindow(dialog.Handle(), GW_OWNER);
    dialog.SetModalResult(ui::mrOk);
  };
  EXPECT_EQ(dialog.ShowModal(), ui::mrOk);
  EXPECT_FALSE(ownerEnabledInside);
  EXPECT_TRUE(dialogVisibleInside);
  EXPECT_EQ(activeInside, dialog.Handle());
  EXPECT_EQ(ownerInside, main.Handle());
  EXPECT_TRUE(::IsWindowEnabled(main.Handle()));
  EXPECT_FALSE(::IsWindowVisible(dialog.Handle()));
  EXPECT_EQ(ui::Application::ActiveWindow(), main.Handle());

  // Its close box gives mrCancel; the form lives on for the next time.
  probe.OnTimer = [&] {
    probe.SetEnabled(false);
    ::PostMessageW(dialog.Handle(), WM_CLOSE, 0, 0);
  };
  probe.SetEnabled(true);
  EXPECT_EQ(dialog.ShowModal(), ui::mrCancel);
  EXPECT_TRUE(::IsWindow(dialog.Handle()));
  EXPECT_TRUE(::IsWindowEnabled(main.Handle()));
}

TEST_F(UiLayerTest, ErrorBoxIsOwnedByTheWindowTheUserWorksIn) {
  TestForm main(L"Main");
  const MainFormScope named(main);
  main.Show();
  const SeenBox seen = WatchBoxes([] { ShowErrorBox(L"The file does not exist."); });
  ASSERT_TRUE(seen.Found);
  EXPECT_EQ(seen.Owner, main.Handle());
  EXPECT_FALSE(seen.OwnerEnabled);
  EXPECT_EQ(seen.Caption, L"Error");
  EXPECT_TRUE(::IsWindowEnabled(main.Handle()));
}

}  // namespace
}  // namespace korvane::testing
