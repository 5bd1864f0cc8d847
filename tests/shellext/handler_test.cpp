// The handler object in-process, as Explorer drives it: initialised with
// the selection's data object, asked for its menu item, invoked by offset
// and by verb in both character sets. Its messages go to a sink of the
// test's own, read by the program's sink code.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "shellext/ContextMenuHandler.h"
#include "shellext/MenuIcon.h"
#include "shellext/ModuleCounts.h"
#include "shellext/PathHandover.h"
#include "tests/shellext/ShellTestSupport.h"
#include "tests/wine/IpcTestSupport.h"
#include "win32/Dpi.h"

namespace {

using korvane::shellext::CreateContextMenuHandler;
using korvane::shellext::HandlerSettings;
using korvane::shellext::kDefaultCaption;
using korvane::shellext::PathMessage;
using shelltest::AddedItems;
using shelltest::ComPtr;
using shelltest::Items;
using shelltest::PopupMenu;

constexpr UINT kFirstId = 100;
using Payloads = std::vector<std::vector<unsigned char>>;

class Handler : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(sink_.Create(true)); }

  HandlerSettings Settings() const {
    const std::string slot = ipctest::FullName(sink_.Name);
    return {std::wstring(slot.begin(), slot.end()),
            tree_.Root() + L"\\Korvane.exe",  // never started: the sink reads
            {HKEY_CURRENT_USER, L"Software\\KorvaneHandlerTestNoSuchKey", tree_.Root() + L"\\"},
            ::GetModuleHandleW(nullptr)};
  }

  // A handler initialised with `selection`; the result of Initialize in
  // `initialized`.
  ComPtr<IContextMenu> Make(IDataObject* selection, HRESULT* initialized = nullptr) {
    ComPtr<IShellExtInit> init;
    EXPECT_EQ(CreateContextMenuHandler(Settings(), IID_PPV_ARGS(&init)), S_OK);
    if (!init) return {};
    const HRESULT result = init->Initialize(nullptr, selection, nullptr);
    if (initialized) *initialized = result;
    ComPtr<IContextMenu> menu;
    EXPECT_EQ(init.As(&menu), S_OK);
    return menu;
  }

  // The messages the sink received, after waiting for `count` of them.
  Payloads Received(size_t count) {
    EXPECT_TRUE(sink_.Log->WaitForCalls(count));
    Payloads payloads;
    for (const ipctest::Call& call : sink_.Log->Calls()) payloads.push_back(call.Payload);
    return payloads;
  }

  // Messages reach the sink in order: had a handler sent one, it would come
  // before the marker sent here.
  void ExpectNothingSent() {
    const std::vector<unsigned char> marker = {'e', 'n', 'd', 0};
    ipctest::Send(sink_.Name, {marker});
    EXPECT_EQ(Received(1), Payloads{marker});
  }

  static HRESULT InvokeByOffset(IContextMenu* menu, UINT offset) {
    CMINVOKECOMMANDINFO info{};
    info.cbSize = sizeof info;
    info.lpVerb = MAKEINTRESOURCEA(offset);
    info.nShow = SW_SHOWNORMAL;
    return menu->InvokeCommand(&info);
  }

  shelltest::ComApartment com_;
  shelltest::TempTree tree_;
  ipctest::RecordedSink sink_;
};

TEST_F(Handler, AddsOneItemForAFileAndSendsItsPathWhenInvoked) {
  const std::wstring file = tree_.File(L"picked file.txt", {1, 2, 3});
  const ComPtr<IDataObject> selection = shelltest::ShellSelection({file});
  ASSERT_TRUE(selection);
  HRESULT initialized = E_FAIL;
  const ComPtr<IContextMenu> menu = Make(selection.Get(), &initialized);
  ASSERT_TRUE(menu);
  EXPECT_EQ(initialized, S_OK);
  PopupMenu popup;
  ::AppendMenuW(popup.get(), MF_STRING, 1, L"Open");
  EXPECT_EQ(AddedItems(menu->QueryContextMenu(popup.get(), 0, kFirstId, kFirstId + 50, CMF_NORMAL)),
            1);
  const std::vector<shelltest::MenuItem> items = Items(popup.get());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].Id, kFirstId);
  EXPECT_EQ(items[0].Text, kDefaultCaption);
  EXPECT_EQ(items[1].Text, L"Open");
  // Its picture is the icon at the small-icon size of the menu's DPI.
  MENUITEMINFOW item{};
  item.cbSize = sizeof item;
  item.fMask = MIIM_BITMAP;
  ASSERT_TRUE(::GetMenuItemInfoW(popup.get(), kFirstId, FALSE, &item));
  BITMAP picture{};
  ASSERT_NE(::GetObjectW(item.hbmpItem, sizeof picture, &picture), 0);
  EXPECT_EQ(picture.bmWidth,
            korvane::SystemMetricForDpi(SM_CXSMICON, korvane::shellext::MenuDpi()));

  EXPECT_EQ(InvokeByOffset(menu.Get(), 0), S_OK);
  EXPECT_EQ(Received(1), Payloads{PathMessage(file)});
}

TEST_F(Handler, IsInvokedByItsVerbAndByOffsetInBothCharacterSets) {
  const std::wstring file = tree_.File(L"verbs.bin", {7});
  const ComPtr<IContextMenu> menu = Make(shelltest::ShellSelection({file}).Get());
  ASSERT_TRUE(menu);
  PopupMenu popup;
  ASSERT_EQ(AddedItems(menu->QueryContextMenu(popup.get(), 0, kFirstId, kFirstId, CMF_NORMAL)), 1);

  CMINVOKECOMMANDINFO ansiVerb{};
  ansiVerb.cbSize = sizeof ansiVerb;
  ansiVerb.lpVerb = "Korvane";
  EXPECT_EQ(menu->InvokeCommand(&ansiVerb), S_OK);

  CMINVOKECOMMANDINFOEX wideVerb{};
  wideVerb.cbSize = sizeof wideVerb;
  wideVerb.fMask = CMIC_MASK_UNICODE;
  wideVerb.lpVerb = "ignored";
  wideVerb.lpVerbW = L"korvane";
  EXPECT_EQ(menu->InvokeCommand(reinterpret_cast<CMINVOKECOMMANDINFO*>(&wideVerb)), S_OK);

  CMINVOKECOMMANDINFOEX wideOffset{};
  wideOffset.cbSize = sizeof wideOffset;
  wideOffset.fMask = CMIC_MASK_UNICODE;
  wideOffset.lpVerb = MAKEINTRESOURCEA(0);
  wideOffset.lpVerbW = MAKEINTRESOURCEW(0);
  EXPECT_EQ(menu->InvokeCommand(reinterpret_cast<CMINVOKECOMMANDINFO*>(&wideOffset)), S_OK);

  EXPECT_EQ(Received(3), Payloads(3, PathMessage(file)));
}

TEST_F(Handler, RefusesOtherVerbsAndOffsetsAndSendsNothing) {
  const std::wstring file = tree_.File(L"others.bin", {7});
  const ComPtr<IContextMenu> menu = Make(shelltest::ShellSelection({file}).Get());
  ASSERT_TRUE(menu);
  CMINVOKECOMMANDINFO open{};
  open.cbSize = sizeof open;
  open.lpVerb = "open";
  EXPECT_TRUE(FAILED(menu->InvokeCommand(&open)));
  EXPECT_TRUE(FAILED(InvokeByOffset(menu.Get(), 1)));
  CMINVOKECOMMANDINFOEX wide{};
  wide.cbSize = sizeof wide;
  wide.fMask = CMIC_MASK_UNICODE;
  wide.lpVerb = "korvane";  // the wide verb counts when the structure is Unicode
  wide.lpVerbW = L"properties";
  EXPECT_TRUE(FAILED(menu->InvokeCommand(reinterpret_cast<CMINVOKECOMMANDINFO*>(&wide))));
  EXPECT_TRUE(FAILED(menu->InvokeCommand(nullptr)));
  ExpectNothingSent();
}

TEST_F(Handler, ActsOnTheFirstOfSeveralFiles) {
  const std::wstring first = tree_.File(L"b first.txt", {1});
  const std::wstring second = tree_.File(L"a second.txt", {2});
  const std::wstring third = tree_.File(L"c third.txt", {3});
  const ComPtr<IDataObject> selection = shelltest::ShellSelection({first, second, third});
  ASSERT_TRUE(selection);
  const ComPtr<IContextMenu> menu = Make(selection.Get());
  ASSERT_TRUE(menu);
  PopupMenu popup;
  EXPECT_EQ(AddedItems(menu->QueryContextMenu(popup.get(), 0, kFirstId, kFirstId + 9, CMF_NORMAL)),
            1);
  EXPECT_EQ(Items(popup.get()).size(), 1u);
  EXPECT_EQ(InvokeByOffset(menu.Get(), 0), S_OK);
  EXPECT_EQ(Received(1), Payloads{PathMessage(first)});
}

// Selections that hold no file first: no item, and invoking sends nothing.
TEST_F(Handler, AddsNoItemUnlessTheFirstItemIsAFile) {
  const std::wstring folder = tree_.Folder(L"a folder");
  const std::wstring file = tree_.File(L"after the folder.txt", {1});
  struct Case {
    ComPtr<IDataObject> Selection;
    const char* What;
  };
  const std::vector<Case> cases = {
      {shelltest::ShellSelection({folder}), "a folder"},
      {shelltest::ShellSelection({folder, file}), "a folder, then a file"},
      {shelltest::TextSelection(file), "text, no file-system items"},
      {shelltest::DropSelection({tree_.Root() + L"\\gone.txt"}), "a file that is not there"},
      {shelltest::DropSelection({}), "no items"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.Selection) << c.What;
    HRESULT initialized = S_OK;
    const ComPtr<IContextMenu> menu = Make(c.Selection.Get(), &initialized);
    ASSERT_TRUE(menu) << c.What;
    EXPECT_TRUE(FAILED(initialized)) << c.What;
    PopupMenu popup;
    EXPECT_EQ(
        AddedItems(menu->QueryContextMenu(popup.get(), 0, kFirstId, kFirstId + 9, CMF_NORMAL)), 0)
        << c.What;
    EXPECT_EQ(::GetMenuItemCount(popup.get()), 0) << c.What;
    EXPECT_TRUE(FAILED(InvokeByOffset(menu.Get(), 0))) << c.What;
  }
  ExpectNothingSent();
}

TEST_F(Handler, AddsNoItemWhenOnlyTheDefaultIsWantedOrNoIdIsFree) {
  const std::wstring file = tree_.File(L"default.txt", {1});
  const ComPtr<IContextMenu> menu = Make(shelltest::ShellSelection({file}).Get());
  ASSERT_TRUE(menu);
  PopupMenu popup;
  EXPECT_EQ(
      AddedItems(menu->QueryContextMenu(popup.get(), 0, kFirstId, kFirstId + 9, CMF_DEFAULTONLY)),
      0);
  EXPECT_EQ(AddedItems(menu->QueryContextMenu(popup.get(), 0, kFirstId, kFirstId - 1, CMF_NORMAL)),
            0);
  EXPECT_EQ(::GetMenuItemCount(popup.get()), 0);
}

// A path far beyond MAX_PATH arrives whole, as one message.
TEST_F(Handler, SendsAPathLongerThanMaxPathWhole) {
  std::wstring relative;
  for (int i = 0; i < 6; ++i) relative += (i ? L"\\" : L"") + std::wstring(60, L'a' + i);
  tree_.Folder(relative);
  const std::wstring file = tree_.File(relative + L"\\a file with blanks.bin", {9, 9});
  ASSERT_FALSE(file.empty());
  ASSERT_GT(file.size(), 400u);
  const ComPtr<IContextMenu> menu = Make(shelltest::DropSelection({file}).Get());
  ASSERT_TRUE(menu);
  PopupMenu popup;
  ASSERT_EQ(AddedItems(menu->QueryContextMenu(popup.get(), 0, kFirstId, kFirstId, CMF_NORMAL)), 1);
  EXPECT_EQ(InvokeByOffset(menu.Get(), 0), S_OK);
  const auto received = Received(1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].size(), (file.size() + 1) * 2);
  EXPECT_EQ(received[0], PathMessage(file));
}

TEST_F(Handler, NamesItsVerbAndHelpInBothCharacterSets) {
  const ComPtr<IContextMenu> menu = Make(shelltest::TextSelection(L"x").Get());
  ASSERT_TRUE(menu);
  char ansi[64] = {};
  EXPECT_EQ(menu->GetCommandString(0, GCS_VERBA, nullptr, ansi, 64), S_OK);
  EXPECT_STREQ(ansi, "korvane");
  wchar_t wide[64] = {};
  EXPECT_EQ(menu->GetCommandString(0, GCS_VERBW, nullptr, reinterpret_cast<char*>(wide), 64), S_OK);
  EXPECT_STREQ(wide, L"korvane");
  EXPECT_EQ(menu->GetCommandString(0, GCS_HELPTEXTW, nullptr, reinterpret_cast<char*>(wide), 64),
            S_OK);
  EXPECT_GT(std::wcslen(wide), 0u);
  EXPECT_EQ(menu->GetCommandString(0, GCS_VALIDATEW, nullptr, nullptr, 0), S_OK);
  EXPECT_TRUE(FAILED(menu->GetCommandString(1, GCS_VERBW, nullptr, ansi, 64)));
  // A buffer too small gets as much as fits and its zero, never more.
  char small[5] = {'#', '#', '#', '#', '#'};
  EXPECT_TRUE(FAILED(menu->GetCommandString(0, GCS_VERBA, nullptr, small, 4)));
  EXPECT_STREQ(small, "kor");
  EXPECT_EQ(small[4], '#');
}

TEST_F(Handler, KeepsTheLibraryLoadedOnlyWhileAnObjectLives) {
  EXPECT_TRUE(korvane::shellext::CanUnload());
  {
    const ComPtr<IContextMenu> menu = Make(shelltest::TextSelection(L"x").Get());
    ASSERT_TRUE(menu);
    EXPECT_FALSE(korvane::shellext::CanUnload());
  }
  EXPECT_TRUE(korvane::shellext::CanUnload());
}

}  // namespace
