// The main window as a whole: its layout, the command-line file, drops and
// their routing by tab, the menu and closing.
#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ops/FileHelpers.h"
#include "tests/wine/form_fixture.h"

namespace korvane::testing {
namespace {

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Show(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
         std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

LOGFONTW FontOf(HWND window) {
  LOGFONTW lf{};
  auto font = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
  ::GetObjectW(font, sizeof lf, &lf);
  return lf;
}

using MainWindowLayoutTest = MainWindowTest;

TEST_F(MainWindowLayoutTest, WindowFrameAndPlace) {
  TForm1& form = Create();
  EXPECT_EQ(form.Text(), L"Vellumark Korvane v3.6");
  const SIZE client = form.ClientSize();
  EXPECT_EQ(client.cx, 756);
  EXPECT_EQ(client.cy, 488);
  const auto style = static_cast<DWORD>(::GetWindowLongPtrW(form.Handle(), GWL_STYLE));
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_NE(::GetMenu(form.Handle()), nullptr);
  RECT window{};
  ::GetWindowRect(form.Handle(), &window);
  const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
  EXPECT_LE(std::abs(window.left + window.right - screenWidth), 1) << Show(window);
  EXPECT_LE(std::abs(window.top + window.bottom - screenHeight), 1) << Show(window);
  const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE));
  EXPECT_TRUE(exStyle & WS_EX_ACCEPTFILES);
}

TEST_F(MainWindowLayoutTest, HeaderAndTabs) {
  TForm1& form = Create();
  EXPECT_TRUE(SameRect(form.Panel1.BoundsRect(), ui::Bounds(0, 0, 756, 68)))
      << Show(form.Panel1.BoundsRect());
  EXPECT_EQ(form.Panel1.BackgroundColor(), RGB(255, 255, 255));
  EXPECT_TRUE(SameRect(form.Bevel1.BoundsRect(), ui::Bounds(0, 68, 756, 2)))
      << Show(form.Bevel1.BoundsRect());
  struct Picture {
    ui::Image* Image;
    int Width, Height;
    const wchar_t* Hint;
  } pictures[] = {{&form.Image1, 154, 31, L""},
                  {&form.imgDonate, 129, 28, L"Support this project"},
                  {&form.imgFacebookLike, 61, 24, L"Follow us on Facebook"}};
  for (const Picture& p : pictures) {
    const RECT r = p.Image->BoundsRect();
    EXPECT_TRUE(p.Image->HasPicture()) << p.Image->Name().size();
    EXPECT_EQ(r.right - r.left, p.Width);
    EXPECT_EQ(r.bottom - r.top, p.Height);
    EXPECT_LE(r.bottom, 68);
    EXPECT_EQ(p.Image->Hint(), p.Hint);
  }

  EXPECT_TRUE(SameRect(form.PageControl1.BoundsRect(), ui::Bounds(15, 85, 722, 388)))
      << Show(form.PageControl1.BoundsRect());
  const std::pair<const wchar_t*, const wchar_t*> tabs[] = {{L"TabSheet1", L" File Checksum "},
                                                            {L"TabSheet7", L" Verify Checksum "},
                                                            {L"TabSheet3", L" Compare Files "},
                                                            {L"TabSheet5", L" Scan Folder "},
                                                            {L"TabSheet2", L" String Hash "}};
  ASSERT_EQ(form.PageControl1.PageCount(), 5);
  ASSERT_EQ(TabCtrl_GetItemCount(form.PageControl1.Handle()), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(form.PageControl1.Page(i).Name(), tabs[i].first);
    EXPECT_EQ(form.PageControl1.Page(i).Caption(), tabs[i].second);
    EXPECT_EQ(form.PageControl1.Page(i).Visible(), i == 0) << i;
  }
  EXPECT_EQ(form.PageControl1.ActivePageIndex(), 0);
  RECT tab{};
  TabCtrl_GetItemRect(form.PageControl1.Handle(), 0, &tab);
  EXPECT_EQ(tab.bottom - tab.top, 23);
}

TEST_F(MainWindowLayoutTest, FileChecksumControlsWhereTheDesignPutsThem) {
  TForm1& form = Create();
  struct Place {
    const wchar_t* Name;
    RECT Bounds;
  } places[] = {
      {L"Edit1", ui::Bounds(24, 47, 373, 23)},
      {L"Button1", ui::Bounds(404, 46, 140, 25)},
      {L"Button13", ui::Bounds(549, 46, 140, 25)},
      {L"Bar", ui::Bounds(24, 86, 665, 25)},
      {L"edCalculateFileSize", ui::Bounds(24, 150, 320, 23)},
      {L"cbMD5", ui::Bounds(24, 183, 300, 17)},
      {L"edGenerateMD5FileChecksum", ui::Bounds(24, 207, 320, 23)},
      {L"cbSHA1", ui::Bounds(24, 240, 300, 17)},
      {L"edGenerateSHA1FileChecksum", ui::Bounds(24, 265, 320, 23)},
      {L"cbSHA256", ui::Bounds(369, 126, 300, 17)},
      {L"edGenerateSHA256FileChecksum", ui::Bounds(369, 150, 320, 23)},
      {L"cbSHA384", ui::Bounds(369, 183, 300, 17)},
      {L"edGenerateSHA384FileChecksum", ui::Bounds(369, 207, 320, 23)},
      {L"cbSHA512", ui::Bounds(369, 240, 300, 17)},
      {L"edGenerateSHA512FileChecksum", ui::Bounds(369, 265, 320, 23)},
      {L"Button15", ui::Bounds(24, 310, 140, 25)},
      {L"Button18", ui::Bounds(171, 310, 140, 25)},
  };
  for (const Place& p : places) {
    ui::Control* control = form.FindControl(p.Name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(::GetParent(control->Handle()), form.TabSheet1.Handle());
    EXPECT_TRUE(SameRect(control->BoundsRect(), p.Bounds))
        << p.Name << " " << Show(control->BoundsRect());
    const LOGFONTW lf = FontOf(control->Handle());
    EXPECT_EQ(lf.lfHeight, -11) << p.Name;
    EXPECT_STREQ(lf.lfFaceName, L"Verdana");
    EXPECT_EQ(lf.lfWeight >= FW_BOLD, std::wstring(p.Name) == L"Button13");
  }
  const RECT label1 = form.FileChecksum.Label1.BoundsRect();
  EXPECT_EQ(label1.left, 24);
  EXPECT_EQ(label1.top, 24);
  EXPECT_GT(label1.right - label1.left, 100);
  EXPECT_EQ(form.FileChecksum.Label1.Text(), L"Se&lect file to compute hash checksum:");
  EXPECT_EQ(form.FileChecksum.Button1.Text(), L"&Browse...");
  EXPECT_EQ(form.FileChecksum.Button13.Text(), L"H&ash");
  EXPECT_TRUE(form.FileChecksum.Edit1.ReadOnly());
  EXPECT_FALSE(form.FileChecksum.edGenerateMD5FileChecksum.ReadOnly());
  const bool checked[] = {true, true, false, false, false};
  const ui::CheckBox* boxes[] = {&form.FileChecksum.cbMD5, &form.FileChecksum.cbSHA1,
                                 &form.FileChecksum.cbSHA256, &form.FileChecksum.cbSHA384,
                                 &form.FileChecksum.cbSHA512};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(boxes[i]->Checked(), checked[i]) << i;
  EXPECT_EQ(form.FileChecksum.Bar.Progress(), 0);
  EXPECT_EQ(form.FindControl(L"NoSuchControl"), nullptr);
}

TEST_F(MainWindowLayoutTest, MenuItemsInOrder) {
  TForm1& form = Create();
  HMENU bar = ::GetMenu(form.Handle());
  ASSERT_EQ(::GetMenuItemCount(bar), 3);
  const struct {
    const wchar_t* Title;
    std::vector<std::wstring> Items;  // "-" for a separator
  } menus[] = {{L"&File",
                {L"Check SHA-256 or a checksum &file...", L"Open &Changelog", L"Open &EULA", L"-",
                 L"E&xit"}},
               {L"&Settings", {L"&Configure"}},
               {L"&Help", {L"&Homepage", L"&About"}}};
  for (int m = 0; m < 3; ++m) {
    wchar_t text[64] = {};
    ::GetMenuStringW(bar, static_cast<UINT>(m), text, 64, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), menus[m].Title);
    HMENU sub = ::GetSubMenu(bar, m);
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(::GetMenuItemCount(sub), static_cast<int>(menus[m].Items.size()));
    for (size_t i = 0; i < menus[m].Items.size(); ++i) {
      MENUITEMINFOW info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_FTYPE | MIIM_STRING;
      info.dwTypeData = text;
      info.cch = 64;
      ::GetMenuItemInfoW(sub, static_cast<UINT>(i), TRUE, &info);
      const std::wstring shown = (info.fType & MFT_SEPARATOR) ? L"-" : std::wstring(text);
      EXPECT_EQ(shown, menus[m].Items[i]);
    }
  }
  ASSERT_NE(form.FindMenuItem(L"Exit1"), nullptr);
  EXPECT_EQ(form.FindMenuItem(L"Exit1")->Caption(), L"E&xit");
  EXPECT_TRUE(form.FindMenuItem(L"N1")->IsSeparator());
}

TEST_F(MainWindowTest, TabClickShowsItsPageAndHidesTheOthers) {
  TForm1& form = Create();
  RECT tab{};
  HWND tabs = form.PageControl1.Handle();
  TabCtrl_GetItemRect(tabs, 4, &tab);
  const LPARAM at = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  ::SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessageW(tabs, WM_LBUTTONUP, 0, at);
  EXPECT_EQ(form.PageControl1.ActivePageIndex(), 4);
  EXPECT_TRUE(form.TabSheet2.Visible());
  EXPECT_FALSE(form.TabSheet1.Visible());
}

TEST_F(MainWindowTest, ShownWithTheTabsFocusedThenExitClosesIt) {
  TForm1& form = Create();
  form.Show();
  EXPECT_EQ(::GetFocus(), form.PageControl1.Handle());
  ::SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(form.Exit1.Command(), 0), 0);
  EXPECT_TRUE(form.Closed());
  EXPECT_FALSE(::IsWindowVisible(form.Handle()));
  EXPECT_TRUE(AppClosing);
}

// The command line's first argument, with "*" standing for a blank.
struct CommandLineCase {
  const char* Name;
  std::wstring Arguments;  // after the program, with {dir} for the folder
  bool Fills;              // Edit1 shows the file and it is hashed
};

class CommandLineFileTest : public MainWindowTest,
                            public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLineFileTest, ExistingFileIsShownAndHashedOnce) {
  const CommandLineCase& c = GetParam();
  files_.MakeFolder(L"My Files");
  const std::wstring file = files_.Write(L"My Files\\report one.pdf", "abc");
  std::wstring arguments = c.Arguments;
  const std::wstring dir = files_.Path();
  for (size_t at; (at = arguments.find(L"{dir}")) != std::wstring::npos;) {
    arguments.replace(at, 5, dir);
  }
  TForm1& form = Create(L"\"C:\\Program Files\\Korvane\\Korvane.exe\" " + arguments);
  EXPECT_EQ(Tab().Edit1.Text(), c.Fills ? file : L"");
  ASSERT_TRUE(PumpUntil([] { return StartupHashDone; }));
  EXPECT_FALSE(form.Timer1.Enabled());
  const std::wstring md5 = Tab().edGenerateMD5FileChecksum.Text();
  EXPECT_EQ(md5, c.Fills ? kAbcDigests[0] : L"");
  EXPECT_EQ(Tab().edCalculateFileSize.Text(), c.Fills ? L"3 bytes (3 bytes)" : L"");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineFileTest,
    ::testing::Values(
        CommandLineCase{"AsteriskForBlank", L"{dir}\\My*Files\\report*one.pdf", true},
        CommandLineCase{"QuotedWithBlanks", L"\"{dir}\\My Files\\report one.pdf\"", true},
        CommandLineCase{"EmptyQuotesFirst", L"\"\" {dir}\\My*Files\\report*one.pdf", true},
        CommandLineCase{"Folder", L"{dir}\\My*Files", false},
        CommandLineCase{"MissingFile", L"{dir}\\My*Files\\nothing.pdf", false},
        CommandLineCase{"NoArgument", L"", false}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return info.param.Name; });

TEST_F(MainWindowTest, StartupHashRunsOnlyOnce) {
  const std::wstring file = files_.Write(L"a.bin", "abc");
  TForm1& form = Create(L"Korvane.exe " + file);
  ASSERT_TRUE(PumpUntil([] { return StartupHashDone; }));
  ASSERT_EQ(Tab().edGenerateMD5FileChecksum.Text(), kAbcDigests[0]);
  // A second tick (the timer re-armed by hand) finds the flag set.
  Tab().edGenerateMD5FileChecksum.SetText(L"");
  form.Timer1.SetEnabled(true);
  ASSERT_TRUE(PumpUntil([&] { return !form.Timer1.Enabled(); }));
  EXPECT_EQ(Tab().edGenerateMD5FileChecksum.Text(), L"");
}

TEST_F(MainWindowTest, OneDroppedFileIsShownAndHashed) {
  const std::wstring file = files_.Write(L"dropped.bin", Pattern(1048577));
  TForm1& form = Create();
  Drop({file});
  EXPECT_EQ(Tab().Edit1.Text(), file);
  EXPECT_EQ(FilePath1, file);
  EXPECT_TRUE(form.Timer2.Enabled());
  // The hash starts on Timer2's tick, after the drop was handled.
  EXPECT_EQ(Tab().edGenerateMD5FileChecksum.Text(), L"");
  ASSERT_TRUE(PumpUntil([&] { return !form.Timer2.Enabled() && Tab().Button1.Enabled(); }));
  const auto digests = Digests();
  EXPECT_EQ(digests[0], kPatternMiBPlusOneDigests[0]);
  EXPECT_EQ(digests[1], kPatternMiBPlusOneDigests[1]);
  EXPECT_EQ(digests[2], L"");
  EXPECT_EQ(Tab().edCalculateFileSize.Text(), L"1.00 MB (1,048,577 bytes)");
  EXPECT_EQ(Tab().Bar.Progress(), 100);
}

TEST_F(MainWindowTest, DropsThatAreIgnored) {
  const std::wstring a = files_.Write(L"a.bin", "abc");
  const std::wstring b = files_.Write(L"b.bin", "abd");
  const std::wstring folder = files_.MakeFolder(L"folder");
  struct Case {
    const char* Name;
    std::vector<std::wstring> Paths;
    int Page;
  } cases[] = {
      {"two files", {a, b}, 0},
      {"a folder", {folder}, 0},
      {"a missing file", {files_.Path() + L"\\missing.bin"}, 0},
      {"a file on the String Hash tab", {a}, 4},
  };
  for (const Case& c : cases) {
    TForm1& form = Create();
    form.PageControl1.SetActivePageIndex(c.Page);
    Drop(c.Paths);
    EXPECT_EQ(Tab().Edit1.Text(), L"") << c.Name;
    EXPECT_EQ(FilePath1, L"") << c.Name;
    EXPECT_FALSE(form.Timer2.Enabled()) << c.Name;
  }
}

// What the Check checksums window showed when it opened, read on this thread
// by a timer that runs inside the window's modal loop and then closes it.
struct SeenCheckWindow {
  int Opened = 0;
  std::wstring List;
};
SeenCheckWindow* g_seenCheck = nullptr;

void CALLBACK ReadAndCloseCheckWindow(HWND, UINT, UINT_PTR, DWORD) {
  auto* check = dynamic_cast<TFrmCheckSums*>(ui::Application::FindForm(L"FrmCheckSums"));
  if (check == nullptr || check->Handle() == nullptr || !::IsWindowVisible(check->Handle())) {
    return;
  }
  if (g_seenCheck != nullptr) {
    ++g_seenCheck->Opened;
    g_seenCheck->List = check->edList.Text();
  }
  ::SendMessageW(check->Handle(), WM_CLOSE, 0, 0);
}

TEST_F(MainWindowTest, DroppedChecksumFileOpensInCheckChecksumsOnEveryTab) {
  const std::wstring names[] = {L"list.sha256", L"SHA256SUMS", L"release.MD5", L"x.sha512"};
  const std::wstring other = files_.Write(L"other.bin", "abc");
  SeenCheckWindow seen;
  g_seenCheck = &seen;
  const UINT_PTR watcher = ::SetTimer(nullptr, 0, 20, &ReadAndCloseCheckWindow);
  ASSERT_NE(watcher, 0u);
  for (int page = 0; page < 5; ++page) {
    for (const std::wstring& name : names) {
      const std::wstring sums = files_.Write(name, "BA7816BF *other.bin\n");
      TForm1& form = Create();
      form.PageControl1.SetActivePageIndex(page);
      seen = {};
      Drop({sums});
      ASSERT_TRUE(PumpUntil([&] { return seen.Opened > 0; }, 30000)) << page << " " << name.c_str();
      EXPECT_EQ(seen.Opened, 1);
      EXPECT_EQ(seen.List, sums);
      // No tab took it.
      EXPECT_EQ(Tab().Edit1.Text(), L"");
      EXPECT_EQ(FilePath1, L"");
      EXPECT_FALSE(form.Timer2.Enabled());
      EXPECT_EQ(form.CompareFiles.LabeledEdit11.Text(), L"");
      EXPECT_EQ(form.ScanFolder.edFolder.Text(), L"");
    }
  }
  // Any other file keeps its tab's rule, and no Check window opens.
  {
    TForm1& form = Create();
    form.PageControl1.SetActivePageIndex(2);
    seen = {};
    Drop({other});
    EXPECT_EQ(form.CompareFiles.LabeledEdit11.Text(), other);
    // A folder with a checksum file's name is a folder to scan.
    const std::wstring folder = files_.MakeFolder(L"folder.sha256");
    form.PageControl1.SetActivePageIndex(3);
    Drop({folder});
    EXPECT_EQ(form.ScanFolder.edFolder.Text(), folder);
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(seen.Opened, 0);
  }
  ::KillTimer(nullptr, watcher);
  g_seenCheck = nullptr;
}

TEST_F(MainWindowTest, DroppedPathLongerThanAFixedBufferIsTakenWhole) {
  // A folder path of about 900 characters, and in it two files whose names
  // differ only after the 1,023rd character of the full path.
  std::wstring folder = L"\\\\?\\" + files_.Path();
  while (folder.size() < 900) {
    folder += L"\\" + std::wstring(120, L'd');
    ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr) ||
                ::GetLastError() == ERROR_ALREADY_EXISTS);
  }
  const std::wstring longName = folder + L"\\" + std::wstring(200, L'k') + L".bin";
  ASSERT_GT(longName.size(), 1023u);
  const std::wstring cut = longName.substr(0, 1023);
  TempFolder::WriteAt(longName, "abc");
  TempFolder::WriteAt(cut, "abd");
  ASSERT_TRUE(IsExistingFile(longName));
  ASSERT_TRUE(IsExistingFile(cut));

  TForm1& form = Create();
  Drop({longName});
  EXPECT_EQ(Tab().Edit1.Text(), longName);
  ASSERT_TRUE(PumpUntil([&] { return !form.Timer2.Enabled() && Tab().Button1.Enabled(); }));
  EXPECT_EQ(Tab().edGenerateMD5FileChecksum.Text(), kAbcDigests[0]);
}

TEST_F(MainWindowTest, DropDuringARunIsRefused) {
  const std::wstring big = files_.Write(L"big.bin", Pattern(8 * 1048576));
  const std::wstring other = files_.Write(L"other.bin", "abc");
  TForm1& form = Create();
  Tab().Edit1.SetText(big);
  // Queued now, handled by the run's waiting loop while the buttons are off.
  ::PostMessageW(form.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({other})), 0);
  Click(Tab().Button13);
  EXPECT_EQ(Tab().Edit1.Text(), big);
  EXPECT_EQ(FilePath1, big);
  EXPECT_FALSE(form.Timer2.Enabled());
  EXPECT_EQ(Tab().edCalculateFileSize.Text(), L"8.00 MB (8,388,608 bytes)");
  MSG leftover;
  EXPECT_FALSE(::PeekMessageW(&leftover, form.Handle(), WM_DROPFILES, WM_DROPFILES, PM_NOREMOVE));
}

TEST_F(MainWindowTest, ClosingDuringARunEndsTheWaitAtOnce) {
  const std::wstring big = files_.Write(L"big.bin", Pattern(64 * 1048576));
  TForm1& form = Create();
  form.Show();
  Tab().Edit1.SetText(big);
  ::PostMessageW(form.Handle(), WM_CLOSE, 0, 0);
  Click(Tab().Button13);
  EXPECT_TRUE(AppClosing);
  EXPECT_TRUE(form.Closed());
  // The wait ended for the closing window: no digests were taken.
  EXPECT_EQ(Tab().edGenerateMD5FileChecksum.Text(), L"");
  EXPECT_TRUE(Tab().Button13.Enabled());
  // The worker still reads the file; it is gone once it can be deleted.
  EXPECT_TRUE(PumpUntil([&] { return ::DeleteFileW(big.c_str()) != FALSE; }));
}

}  // namespace
}  // namespace korvane::testing
