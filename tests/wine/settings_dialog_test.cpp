// The Settings dialog: its layout, Settings > Configure, the Explorer
// context-menu entry through regsvr32, and starting minimised.
#include <gtest/gtest.h>

#include <string>

#include "settings/AppFolder.h"
#include "tests/wine/dialogs_fixture.h"

namespace korvane::testing {
namespace {

using SettingsDialogTest = DialogsTest;

TEST_F(SettingsDialogTest, LayoutAndTabOrder) {
  CreateAll();
  EXPECT_EQ(settings->Caption(), L"Settings");
  const SIZE client = settings->ClientSize();
  EXPECT_EQ(client.cx, 546);
  EXPECT_EQ(client.cy, 262);
  const auto style = static_cast<DWORD>(::GetWindowLongPtrW(settings->Handle(), GWL_STYLE));
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
  EXPECT_TRUE(SameRectAs(settings->CheckBox1.BoundsRect(), ui::Bounds(24, 104, 489, 17)));
  EXPECT_TRUE(SameRectAs(settings->Button1.BoundsRect(), ui::Bounds(24, 216, 137, 25)));
  EXPECT_TRUE(SameRectAs(settings->CheckBox3.BoundsRect(), ui::Bounds(24, 127, 489, 17)));
  const RECT list = settings->cbLang.BoundsRect();
  EXPECT_EQ(list.left, 24);
  EXPECT_EQ(list.top, 62);
  EXPECT_EQ(list.right - list.left, 233);
  EXPECT_EQ(settings->Label6.BoundsRect().left, 24);
  EXPECT_EQ(settings->Label6.BoundsRect().top, 40);
  EXPECT_EQ(settings->Label6.Caption(), L"Select &language:");
  EXPECT_EQ(settings->ChildFont().Face, L"Verdana");
  EXPECT_EQ(settings->CheckBox1.Font().Height, 11);
  EXPECT_FALSE(settings->CheckBox1.Checked());
  EXPECT_FALSE(settings->CheckBox3.Checked());
  // Nothing is stored for the check boxes until they are clicked.
  EXPECT_FALSE(RegValueExists(settings_.Root, settings_.Path, L"ShellExtensionEnabled"));
  EXPECT_FALSE(RegValueExists(settings_.Root, settings_.Path, L"CheckBox3"));
  HWND order[] = {settings->CheckBox1.Handle(), settings->cbLang.Handle(),
                  settings->Button1.Handle(), settings->CheckBox3.Handle()};
  for (size_t i = 0; i + 1 < std::size(order); ++i) {
    EXPECT_EQ(::GetNextDlgTabItem(settings->Handle(), order[i], FALSE), order[i + 1]) << i;
  }
}

TEST_F(SettingsDialogTest, ConfigureShowsItModallyOverTheMainWindowAndCloseHidesIt) {
  CreateAll();
  const ModalLook look =
      ShowFromMenu(*settings, main->Configure1, [this] { Click(settings->Button1); });
  EXPECT_TRUE(look.Shown);
  EXPECT_TRUE(look.OwnerDisabled);
  EXPECT_TRUE(look.CentredOverMain);
  EXPECT_FALSE(::IsWindowVisible(settings->Handle()));
  EXPECT_TRUE(::IsWindowEnabled(main->Handle()));
}

ui::ShellCommand Regsvr32(const std::wstring& parameters) {
  return {L"open", GetSystemFolder() + L"regsvr32.exe", parameters, L"", SW_HIDE};
}

TEST_F(SettingsDialogTest, TheCheckBoxRegistersOrUnregistersOnlyWhenTheKeyDiffersFromTheWish) {
  CreateAll();
  const std::wstring library = L"\"" + AppFolder() + L"Ferrulet.dll\"";
  // Key absent, wish on: registered.
  Click(settings->CheckBox1);
  EXPECT_TRUE(RegReadBool(settings_.Root, settings_.Path, L"ShellExtensionEnabled"));
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(started_[0], Regsvr32(L"/s " + library));
  // Key absent, wish off: nothing to undo.
  Click(settings->CheckBox1);
  EXPECT_TRUE(RegValueExists(settings_.Root, settings_.Path, L"ShellExtensionEnabled"));
  EXPECT_FALSE(RegReadBool(settings_.Root, settings_.Path, L"ShellExtensionEnabled"));
  EXPECT_EQ(started_.size(), 1u);
  // Key present (an installer registered it), wish on: nothing started.
  MakeHandlerKey();
  Click(settings->CheckBox1);
  EXPECT_TRUE(RegReadBool(settings_.Root, settings_.Path, L"ShellExtensionEnabled"));
  EXPECT_EQ(started_.size(), 1u);
  // Key present, wish off: unregistered.
  Click(settings->CheckBox1);
  ASSERT_EQ(started_.size(), 2u);
  EXPECT_EQ(started_[1], Regsvr32(L"/u /s " + library));
}

TEST_F(SettingsDialogTest, AStartWithTheEntryOnAndTheKeyGoneRegistersOnceSilently) {
  RegWriteBool(settings_.Root, settings_.Path, L"ShellExtensionEnabled", true);
  CreateAll();
  EXPECT_TRUE(settings->CheckBox1.Checked());
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(started_[0], Regsvr32(L"/s \"" + AppFolder() + L"Ferrulet.dll\""));

  // With the key in place the next start starts nothing.
  started_.clear();
  MakeHandlerKey();
  settings = std::make_unique<TFrmSettings>(settings_, AppFolder(), handler_);
  EXPECT_TRUE(settings->CheckBox1.Checked());
  EXPECT_TRUE(started_.empty());
}

TEST_F(SettingsDialogTest, AFolderWithBlanksIsPassedQuoted) {
  const std::wstring spaced = folder_.MakeFolder(L"Program Files") + L"\\";
  CreateAll();
  settings = std::make_unique<TFrmSettings>(settings_, spaced, handler_);
  Click(settings->CheckBox1);
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(started_[0].Parameters, L"/s \"" + spaced + L"Ferrulet.dll\"");
}

TEST_F(SettingsDialogTest, MinimisedAtStartOnlyWhenAskedAndStartedWithoutAFile) {
  const std::wstring file = folder_.Write(L"start.txt", "abc");
  struct Case {
    bool Stored;
    std::wstring CommandLine;
    bool Minimised;
  } cases[] = {{true, L"Korvane.exe", true},
               {true, L"Korvane.exe \"" + file + L"\"", false},
               {false, L"Korvane.exe", false}};
  for (const Case& c : cases) {
    RegWriteBool(settings_.Root, settings_.Path, L"CheckBox3", c.Stored);
    CreateAll(c.CommandLine);
    EXPECT_EQ(settings->CheckBox3.Checked(), c.Stored);
    main->Show();
    ASSERT_TRUE(PumpUntil([&] { return !main->Timer3.Enabled(); }));
    EXPECT_EQ(::IsIconic(main->Handle()) != FALSE, c.Minimised)
        << c.Stored << " " << c.CommandLine.size();
    settings.reset();
    about.reset();
    main.reset();
    ResetProcessState();
  }
}

TEST_F(SettingsDialogTest, TheMinimiseBoxIsStoredOnEveryClick) {
  CreateAll();
  Click(settings->CheckBox3);
  EXPECT_TRUE(RegReadBool(settings_.Root, settings_.Path, L"CheckBox3"));
  Click(settings->CheckBox3);
  EXPECT_TRUE(RegValueExists(settings_.Root, settings_.Path, L"CheckBox3"));
  EXPECT_FALSE(RegReadBool(settings_.Root, settings_.Path, L"CheckBox3"));
}

}  // namespace
}  // namespace korvane::testing
