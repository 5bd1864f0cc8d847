// The save dialog and the folder picker: the system's own dialogs, driven
// from the dialog watcher as a user fills them in, and the seams that tests
// of the tabs put in their place.
#include <gtest/gtest.h>
#include <windows.h>
// Needs <windows.h> first.
#include <commctrl.h>
#include <dlgs.h>
#include <ole2.h>
#include <shlobj.h>

#include <string>

#include "tests/wine/box_watcher.h"
#include "tests/wine/form_test_support.h"
#include "tests/wine/ui_layer_fixture.h"
#include "ui/FolderPicker.h"
#include "ui/SaveDialog.h"

namespace korvane::testing {
namespace {

std::wstring TextOf(HWND window) {
  wchar_t text[512] = {};
  ::GetWindowTextW(window, text, 512);
  return text;
}

// The text of the item selected in the tree of a folder picker.
std::wstring SelectedTreeText(HWND picker) {
  const HWND tree = ::FindWindowExW(picker, nullptr, WC_TREEVIEWW, nullptr);
  if (tree == nullptr) return {};
  const auto item =
      reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
  if (item == nullptr) return {};
  wchar_t text[MAX_PATH] = {};
  TVITEMW data{};
  data.mask = TVIF_TEXT;
  data.hItem = item;
  data.pszText = text;
  data.cchTextMax = MAX_PATH;
  if (!::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data))) return {};
  return text;
}

// The dialogs change the current folder; each test puts it back, so that its
// temporary folder can be removed.
class FileDialogTest : public UiLayerTest {
 protected:
  void SetUp() override {
    ::OleInitialize(nullptr);
    ::GetCurrentDirectoryW(MAX_PATH, folder_);
  }
  void TearDown() override {
    ::SetCurrentDirectoryW(folder_);
    ::OleUninitialize();
  }

 private:
  wchar_t folder_[MAX_PATH] = {};
};

// What the save dialog showed when it opened.
struct SeenSaveDialog {
  std::wstring Title;
  std::wstring Name;
  std::wstring FirstFilter;
};

// The file name field: the combo box of the Explorer-style dialog, or the
// plain edit field.
HWND NameField(HWND dialog) {
  HWND field = ::GetDlgItem(dialog, cmb13);
  return field != nullptr ? field : ::GetDlgItem(dialog, edt1);
}

TEST_F(FileDialogTest, SaveDialogShowsItsSettingsAndGivesThePathChosen) {
  TempFolder files;
  const struct {
    const char* Name;
    const wchar_t* Typed;  // null: the initial name is kept
    const wchar_t* Chosen;
  } cases[] = {
      {"initial name", nullptr, L"\\Folder_Hash_Report.log"},
      {"typed name", L"report", L"\\report.log"},
      {"typed extension", L"report.txt", L"\\report.txt"},
  };
  for (const auto& c : cases) {
    ui::SaveDialog dialog;
    dialog.Title = L"Save file as...";
    dialog.Filter = L"Log File (*.log)|*.log";
    dialog.DefaultExt = L"log";
    dialog.InitialDir = files.Path();
    dialog.FileName = L"Folder_Hash_Report";
    SeenSaveDialog seen;
    bool confirmed = false;
    ASSERT_TRUE(WatchDialog(
        [&] { confirmed = dialog.Execute(); },
        [&](HWND shown) {
          seen.Title = TextOf(shown);
          seen.Name = TextOf(NameField(shown));
          wchar_t filter[128] = {};
          ::SendDlgItemMessageW(shown, cmb1, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(filter));
          seen.FirstFilter = filter;
          if (c.Typed != nullptr) {
            ::SendMessageW(NameField(shown), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.Typed));
          }
          ::PostMessageW(shown, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(::GetDlgItem(shown, IDOK)));
        }))
        << c.Name;
    EXPECT_TRUE(confirmed) << c.Name;
    EXPECT_EQ(seen.Title, L"Save file as...") << c.Name;
    EXPECT_EQ(seen.Name, L"Folder_Hash_Report") << c.Name;
    EXPECT_EQ(seen.FirstFilter, L"Log File (*.log)") << c.Name;
    EXPECT_EQ(dialog.FileName, files.Path() + c.Chosen) << c.Name;
  }
}

TEST_F(FileDialogTest, SaveDialogReplacesAnExistingFileWithoutAsking) {
  TempFolder files;
  const std::wstring existing = files.Write(L"old.log", "old");
  ui::SaveDialog dialog;
  dialog.DefaultExt = L"log";
  dialog.InitialDir = files.Path();
  dialog.FileName = L"old";
  bool confirmed = false;
  // A question would be a second dialog, which nobody answers: the watcher
  // confirms once, and the call must end.
  ASSERT_TRUE(WatchDialog([&] { confirmed = dialog.Execute(); },
                          [](HWND shown) {
                            ::PostMessageW(shown, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                                           reinterpret_cast<LPARAM>(::GetDlgItem(shown, IDOK)));
                          }));
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(dialog.FileName, existing);
}

TEST_F(FileDialogTest, CancelledDialogsLeaveTheirPathAlone) {
  TempFolder files;
  auto cancel = [](HWND shown) {
    ::PostMessageW(shown, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(shown, IDCANCEL)));
  };
  ui::SaveDialog save;
  save.InitialDir = files.Path();
  save.FileName = L"Report";
  bool confirmed = true;
  ASSERT_TRUE(WatchDialog([&] { confirmed = save.Execute(); }, cancel));
  EXPECT_FALSE(confirmed);
  EXPECT_EQ(save.FileName, L"Report");

  std::wstring folder = L"unchanged";
  confirmed = true;
  ASSERT_TRUE(
      WatchDialog([&] { confirmed = ui::SelectFolderDialog(folder, L"Select folder"); }, cancel));
  EXPECT_FALSE(confirmed);
  EXPECT_EQ(folder, L"unchanged");
}

// The user's profile folder, with a final backslash.
std::wstring ProfileFolder() {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_PROFILE, nullptr, SHGFP_TYPE_CURRENT, path))) {
    return {};
  }
  return std::wstring(path) + L"\\";
}

TEST_F(FileDialogTest, FolderPickerGivesTheFolderChosen) {
  // Not in the temporary folder, where other tests make and remove folders
  // all the time: Wine's picker stops filling a branch of its tree at an
  // entry that vanishes while it reads the folder, and the folders after
  // that entry are then missing from the tree for as long as it is open.
  TempFolder files(ProfileFolder());
  ASSERT_FALSE(files.Path().empty());
  const std::wstring wanted = files.MakeFolder(L"scan here");
  std::wstring folder;
  std::wstring title;
  bool confirmed = false;
  ASSERT_TRUE(WatchDialog(
      [&] { confirmed = ui::SelectFolderDialog(folder, L"Select folder"); },
      [&](HWND shown) {
        // The title stands above the tree, in a static text of the dialog.
        for (HWND child = ::GetWindow(shown, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
          if (TextOf(child) == L"Select folder") title = TextOf(child);
        }
        // The dialog may still be filling its tree when it is
        // first seen, and a selection asked for before the tree
        // holds the folder is lost: ask until the tree shows it.
        for (int i = 0; i < 800 && SelectedTreeText(shown) != L"scan here"; ++i) {
          ::SendMessageW(shown, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(wanted.c_str()));
          if (SelectedTreeText(shown) != L"scan here") ::Sleep(25);
        }
        ::PostMessageW(shown, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(shown, IDOK)));
      }));
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(title, L"Select folder");
  EXPECT_EQ(folder, wanted);
}

TEST_F(UiLayerTest, SeamsTakeTheDialogsPlace) {
  int saves = 0;
  const ui::SaveDialogFunction before = ui::ReplaceSaveDialog([&](ui::SaveDialog& dialog) {
    ++saves;
    dialog.FileName = L"C:\\Reports\\" + dialog.FileName + L"." + dialog.DefaultExt;
    return true;
  });
  EXPECT_FALSE(before);
  ui::SaveDialog dialog;
  dialog.DefaultExt = L"log";
  dialog.FileName = L"File_Hash_Report";
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName, L"C:\\Reports\\File_Hash_Report.log");
  EXPECT_TRUE(ui::ReplaceSaveDialog({}));
  EXPECT_EQ(saves, 1);

  std::wstring asked;
  EXPECT_FALSE(ui::ReplaceSelectFolderDialog([&](std::wstring& path, const std::wstring& title) {
    asked = title;
    path = L"C:\\Data";
    return true;
  }));
  std::wstring folder;
  EXPECT_TRUE(ui::SelectFolderDialog(folder, L"Select folder"));
  EXPECT_EQ(folder, L"C:\\Data");
  EXPECT_EQ(asked, L"Select folder");
  EXPECT_TRUE(ui::ReplaceSelectFolderDialog({}));
}

TEST(SystemFilterTest, PartsEndedByNulsAndOneMore) {
  using namespace std::string_literals;
  const struct {
    const wchar_t* Designer;
    std::wstring System;
  } cases[] = {
      {L"Log File (*.log)|*.log", L"Log File (*.log)\0*.log\0\0"s},
      {L"Text|*.txt|All|*.*", L"Text\0*.txt\0All\0*.*\0\0"s},
      {L"", L""s},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::SystemFilter(c.Designer), c.System) << c.Designer;
}

}  // namespace
}  // namespace korvane::testing
