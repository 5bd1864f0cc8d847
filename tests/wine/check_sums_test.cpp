// The Check checksums window, real and in-process: a tree checked against
// the files coreutils wrote for it (OK), then with one file changed (FAILED),
// one removed (MISSING) and one held open for writing (UNREADABLE); Stop and
// closing in the middle of a 4 GiB file; one file against one digest of each
// length; the window from the keyboard.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/CheckRunner.h"
#include "ops/CheckSumsForm.h"
#include "ops/FolderScanThread.h"
#include "tests/wine/box_watcher.h"
#include "tests/wine/check_test_support.h"
#include "tests/wine/form_test_support.h"
#include "tests/wine/ui_layer_fixture.h"
#include "ui/Application.h"
#include "ui/SaveDialog.h"
#include "win32/Handles.h"
#include "win32/StringConv.h"

namespace korvane::testing {
namespace {

// The tree and coreutils' files, made before the tests (make_sums_tree.cmake)
// beside the folder-link tree that KORVANE_LINK_TREE names.
std::wstring SumsTree() {
  wchar_t unixPath[4096] = {};
  if (::GetEnvironmentVariableW(L"KORVANE_LINK_TREE", unixPath, 4096) == 0) return L"";
  std::wstring path = L"Z:" + std::wstring(unixPath);  // Wine maps the Unix root to Z:
  std::replace(path.begin(), path.end(), L'/', L'\\');
  return path.substr(0, path.find_last_of(L'\\') + 1) + L"sums-tree";
}

void CopyTree(const std::wstring& from, const std::wstring& to) {
  WIN32_FIND_DATAW entry;
  const UniqueFind search(::FindFirstFileW((from + L"\\*").c_str(), &entry));
  if (!search) return;
  do {
    const std::wstring name = entry.cFileName;
    if (name == L"." || name == L"..") continue;
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      ::CreateDirectoryW((to + L"\\" + name).c_str(), nullptr);
      CopyTree(from + L"\\" + name, to + L"\\" + name);
    } else {
      ::CopyFileW((from + L"\\" + name).c_str(), (to + L"\\" + name).c_str(), FALSE);
    }
  } while (::FindNextFileW(search.get(), &entry));
}

std::string ReadBytes(const std::wstring& path) {
  const UniqueFileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
  std::string bytes(1 << 16, '\0');
  DWORD read = 0;
  if (!file ||
      !::ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) {
    return {};
  }
  bytes.resize(read);
  return bytes;
}

struct Row {
  std::wstring Name, Kind, Result;
  bool operator==(const Row&) const = default;
};

void PrintTo(const Row& row, std::ostream* out) {
  *out << WideToUtf8(row.Name) << " | " << WideToUtf8(row.Kind) << " | " << WideToUtf8(row.Result);
}

class CheckSumsTest : public ::testing::TestWithParam<unsigned> {
 protected:
  static void SetUpTestSuite() { ui::Application::Initialize(); }
  void SetUp() override {
    SetFolderScanHelpersForTests(GetParam());
    const std::wstring tree = SumsTree();
    ASSERT_FALSE(tree.empty()) << "KORVANE_LINK_TREE is not set";
    CopyTree(tree, files_.Path());
    form_ = std::make_unique<TFrmCheckSums>();
  }
  void TearDown() override {
    form_.reset();
    SetFolderScanHelpersForTests(0);
  }

  static void Click(const ui::Control& control) {
    ::SendMessageW(control.Handle(), BM_CLICK, 0, 0);
  }

  // Checks the list file of the tree; the rows once the check has ended.
  std::vector<Row> CheckList(const std::wstring& list) {
    form_->edList.SetText(In(list));
    Click(form_->Button5);
    EXPECT_TRUE(PumpUntil([&] { return !form_->Checking(); }));
    std::vector<Row> rows;
    for (int i = 0; i < form_->lvResults.RowCount(); ++i) {
      rows.push_back(
          {form_->lvResults.Cell(i, 0), form_->lvResults.Cell(i, 1), form_->lvResults.Cell(i, 2)});
    }
    return rows;
  }

  bool MakeSparse(const std::wstring& name, int64_t size) const {
    return MakeSparseFile(In(name), size);
  }

  std::wstring In(const std::wstring& name) const { return files_.Path() + L"\\" + name; }

  TempFolder files_;
  std::unique_ptr<TFrmCheckSums> form_;
};

INSTANTIATE_TEST_SUITE_P(Helpers, CheckSumsTest, ::testing::Values(1u, kMostScanHelpers));

const std::vector<std::wstring> kNames = {
    L"a.txt",      L"with blank.bin", L"non-ascii \u00E9\u20AC.txt", L"sub dir/inner.dat",
    L"locked.txt", L"empty"};

std::vector<Row> Expected(const std::wstring& kind, const std::vector<std::wstring>& results) {
  std::vector<Row> rows;
  for (size_t i = 0; i < kNames.size(); ++i) rows.push_back({kNames[i], kind, results[i]});
  return rows;
}

TEST_P(CheckSumsTest, TheFourResultsOfATreeAgainstWhatCoreutilsWrote) {
  const std::vector<std::wstring> allOk(kNames.size(), L"OK");
  EXPECT_EQ(CheckList(L"sha256sum.txt"), Expected(L"SHA-256", allOk));
  EXPECT_EQ(CheckList(L"sha512sum.txt"), Expected(L"SHA-512", allOk));
  EXPECT_EQ(CheckList(L"md5sum.txt"), Expected(L"MD5", allOk));
  EXPECT_EQ(form_->lblSummary.Caption(),
            L"OK: 6    FAILED: 0    MISSING: 0    UNREADABLE: 0    Bad lines: 0");
  EXPECT_EQ(form_->Gauge1.Progress(), 100);

  // One changed, one removed, one held open for writing.
  TempFolder::WriteAt(In(L"with blank.bin"), "the quick brown fix");
  ASSERT_TRUE(::DeleteFileW((In(L"sub dir\\inner.dat")).c_str()));
  const UniqueFileHandle writer(::CreateFileW((In(L"locked.txt")).c_str(), GENERIC_WRITE,
                                              FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(writer);
  const std::vector<std::wstring> four = {L"OK",      L"FAILED",     L"OK",
                                          L"MISSING", L"UNREADABLE", L"OK"};
  EXPECT_EQ(CheckList(L"sha256sum.txt"), Expected(L"SHA-256", four));
  EXPECT_EQ(form_->lblSummary.Caption(),
            L"OK: 3    FAILED: 1    MISSING: 1    UNREADABLE: 1    Bad lines: 0");
  // Export and Copy give the rows and the summary.
  const std::wstring text = form_->ResultsText();
  EXPECT_NE(text.find(L"with blank.bin: SHA-256 FAILED\r\n"), std::wstring::npos);
  EXPECT_NE(text.find(L"\r\nOK: 3    FAILED: 1"), std::wstring::npos);
}

TEST_P(CheckSumsTest, AFileMixingFormsWithACommentABadLineAndCrlf) {
  std::string mixed = "# made by coreutils\r\n";
  for (const wchar_t* list : {L"sha256sum.txt", L"sha512sum.txt"}) {
    const std::string bytes = ReadBytes(In(list));
    const size_t first = bytes.find('\n');
    mixed += bytes.substr(0, first) + "\r\n";
  }
  mixed += "not a checksum line\r\n";
  files_.Write(L"mixed.sums", "\xEF\xBB\xBF" + mixed);
  const std::vector<Row> rows = CheckList(L"mixed.sums");
  const std::vector<Row> expected = {{L"a.txt", L"SHA-256", L"OK"},
                                     {L"a.txt", L"SHA-512", L"OK"},
                                     {L"not a checksum line", L"", L"bad line"}};
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(form_->lblSummary.Caption(),
            L"OK: 2    FAILED: 0    MISSING: 0    UNREADABLE: 0    Bad lines: 1");
}

TEST_P(CheckSumsTest, StopEndsTheCheckInTheMiddleOfALargeFile) {
  ASSERT_TRUE(MakeSparse(L"large.bin", 4294967296));
  files_.Write(L"large.sha256",
               std::string(64, '0') + "  large.bin\n" + std::string(64, '0') + "  a.txt\n");
  form_->edList.SetText(In(L"large.sha256"));
  Click(form_->Button5);
  ASSERT_TRUE(form_->Checking());
  EXPECT_TRUE(form_->Button6.Enabled());
  EXPECT_FALSE(form_->Button5.Enabled());
  // In the middle of the file: some of it read, far from all.
  ASSERT_TRUE(PumpUntil([&] { return form_->Gauge1.Progress() > 0 || !form_->Checking(); }));
  Click(form_->Button6);
  ASSERT_TRUE(PumpUntil([&] { return !form_->Checking(); }, 30000));
  EXPECT_LT(form_->Gauge1.Progress(), 100);
  // Neither the file cut short nor the one after it has a result.
  EXPECT_EQ(form_->lvResults.Cell(0, 2), L"");
  EXPECT_EQ(form_->lvResults.Cell(1, 2), L"");
  EXPECT_TRUE(form_->Button5.Enabled());
  EXPECT_FALSE(form_->Button6.Enabled());
}

TEST_P(CheckSumsTest, ClosingOrDestroyingTheWindowDuringACheckEndsIt) {
  ASSERT_TRUE(MakeSparse(L"large.bin", 4294967296));
  files_.Write(L"large.md5", std::string(32, '0') + "  large.bin\n");
  for (const bool destroy : {false, true}) {
    form_->edList.SetText(In(L"large.md5"));
    Click(form_->Button5);
    ASSERT_TRUE(PumpUntil([&] { return form_->Gauge1.Progress() > 0 || !form_->Checking(); }));
    ASSERT_TRUE(form_->Checking());
    const ULONGLONG start = ::GetTickCount64();
    if (destroy) {
      form_.reset();
    } else {
      form_->Close();
      EXPECT_FALSE(form_->Checking());
      EXPECT_EQ(form_->lvResults.Cell(0, 2), L"");
    }
    // Ended within a view or so, not after reading 4 GiB.
    EXPECT_LT(::GetTickCount64() - start, 5000u);
  }
}

TEST_P(CheckSumsTest, OneFileAgainstOneDigestOfEachLength) {
  struct Case {
    std::wstring Digest;
    std::wstring Answer;  // empty: the error box
  };
  const std::wstring abc = In(L"a.txt");
  std::vector<Case> cases;
  const wchar_t* kinds[] = {L"MD5", L"SHA-1", L"SHA-256", L"SHA-384", L"SHA-512"};
  for (size_t k = 0; k < 5; ++k) {
    std::wstring lower = kAbcDigests[k];
    std::transform(lower.begin(), lower.end(), lower.begin(), ::towlower);
    cases.push_back({L"  " + lower + L"\r\n", std::wstring(kinds[k]) + L": the checksums match"});
    std::wstring wrong = kAbcDigests[k];
    wrong[0] = wrong[0] == L'0' ? L'1' : L'0';
    cases.push_back({wrong, std::wstring(kinds[k]) + L": the checksums do not match"});
  }
  // A whole line of a checksum file gives its digest.
  cases.push_back({kAbcDigests[2] + L" *a.txt", L"SHA-256: the checksums match"});
  for (const size_t length : {0, 31, 33, 56, 127})
    cases.push_back({std::wstring(length, L'a'), L""});
  cases.push_back({std::wstring(31, L'a') + L"g", L""});

  form_->edFile.SetText(abc);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "digest " << WideToUtf8(c.Digest));
    form_->edDigest.SetText(c.Digest);
    if (c.Answer.empty()) {
      form_->lblAnswer.SetVisible(false);
      const SeenBox box = WatchBoxes([&] { Click(form_->Button3); });
      ASSERT_TRUE(box.Found);
      ASSERT_FALSE(box.Texts.empty());
      EXPECT_NE(box.Texts.back().find(L"32 (MD5), 40 (SHA-1), 64 (SHA-256), 96 (SHA-384) or 128"),
                std::wstring::npos);
      EXPECT_FALSE(form_->Checking());
      continue;
    }
    Click(form_->Button3);
    // The answer of the check before is gone while this one runs.
    if (form_->Checking()) {
      EXPECT_FALSE(form_->lblAnswer.Visible());
    }
    ASSERT_TRUE(PumpUntil([&] { return !form_->Checking(); }));
    EXPECT_TRUE(form_->lblAnswer.Visible());
    EXPECT_EQ(form_->lblAnswer.Caption(), c.Answer);
  }
}

TDigestResult FailOnBoom(const TDigestRequest& request, const std::atomic<bool>& stop,
                         const TDigestLoan& loan) {
  if (request.Path.find(L"boom") != std::wstring::npos) throw std::runtime_error("disk on fire");
  return DigestRequested(request, stop, loan);
}

// How a check ends when it is not complete, as the summary and the rows say
// it: no entry at all, a failure on the check's thread, and names that are
// not opened.
TEST_P(CheckSumsTest, ChecksThatDoNotEndCompleteSaySo) {
  files_.Write(L"words.txt", "hello\nworld\n");
  EXPECT_EQ(CheckList(L"words.txt"),
            (std::vector<Row>{{L"hello", L"", L"bad line"}, {L"world", L"", L"bad line"}}));
  EXPECT_EQ(form_->lblSummary.Caption(),
            L"OK: 0    FAILED: 0    MISSING: 0    UNREADABLE: 0    Bad lines: 2    no properly "
            L"formatted checksum lines found");

  const std::string abc = WideToUtf8(kAbcDigests[2]);
  files_.Write(L"boom.txt", "abc");
  files_.Write(L"boom.sha256", abc + "  a.txt\n" + abc + "  boom.txt\n" + abc + "  a.txt\n");
  SetCheckDigesterForTests(&FailOnBoom);
  std::vector<Row> rows = CheckList(L"boom.sha256");
  SetCheckDigesterForTests(nullptr);
  EXPECT_EQ(rows, (std::vector<Row>{{L"a.txt", L"SHA-256", L"OK"},
                                    {L"boom.txt", L"SHA-256", L"could not finish"},
                                    {L"a.txt", L"SHA-256", L"could not finish"}}));
  EXPECT_EQ(form_->lblSummary.Caption(),
            L"OK: 1    FAILED: 0    MISSING: 0    UNREADABLE: 0    Bad lines: 0    The check "
            L"could not finish: disk on fire");
  EXPECT_LT(form_->Gauge1.Progress(), 100);

  files_.Write(L"names.sha256",
               abc + "  NUL\n" + abc + "  //server/share/f\n" + abc + "  sub dir/../a.txt\n");
  rows = CheckList(L"names.sha256");
  EXPECT_EQ(rows,
            (std::vector<Row>{{L"NUL", L"SHA-256", L"not checked: a device"},
                              {L"//server/share/f", L"SHA-256", L"not checked: a network name"},
                              {L"sub dir/../a.txt", L"SHA-256", L"OK"}}));
  EXPECT_EQ(form_->lblSummary.Caption(),
            L"OK: 1    FAILED: 0    MISSING: 0    UNREADABLE: 0    Bad lines: 0    Not checked: 2");
}

// A list of 100,000 rows: the list shows them all (its rows are the form's,
// asked for as they are drawn) and Export and Copy give every one of them.
TEST_P(CheckSumsTest, AHundredThousandRowsAreShownAndExported) {
  const std::string abc = WideToUtf8(kAbcDigests[0]);
  std::string list;
  std::wstring expected;
  constexpr int kRows = 100000;
  for (int i = 0; i < kRows; ++i) {
    // Devices and bad lines: rows that cost no file.
    const std::string n = std::to_string(i);
    if (i % 2 == 0) {
      list += abc + "  dev/nul." + n + "\n";
      expected += L"dev/nul." + std::to_wstring(i) + L": MD5 not checked: a device\r\n";
    } else {
      list += "line " + n + "\n";
      expected += L"line " + std::to_wstring(i) + L": bad line\r\n";
    }
  }
  list += abc + "  a.txt\n";
  expected += L"a.txt: MD5 OK\r\n";
  files_.Write(L"many.md5", list);
  form_->edList.SetText(In(L"many.md5"));
  Click(form_->Button5);
  ASSERT_TRUE(PumpUntil([&] { return !form_->Checking(); }, 120000));
  EXPECT_EQ(form_->RowCount(), size_t{kRows + 1});
  EXPECT_EQ(form_->lvResults.RowCount(), kRows + 1);
  EXPECT_EQ(form_->lvResults.Cell(kRows - 1, 0), L"line 99999");
  EXPECT_EQ(form_->lvResults.Cell(kRows, 2), L"OK");
  const std::wstring summary =
      L"OK: 1    FAILED: 0    MISSING: 0    UNREADABLE: 0    Bad lines: 50000    Not checked: "
      L"50000";
  EXPECT_EQ(form_->lblSummary.Caption(), summary);
  expected += L"\r\n" + summary + L"\r\n";
  EXPECT_EQ(form_->ResultsText(), expected);

  const std::wstring report = In(L"report.log");
  ui::ReplaceSaveDialog([&](ui::SaveDialog& dialog) {
    dialog.FileName = report;
    return true;
  });
  Click(form_->Button7);
  ui::ReplaceSaveDialog({});
  const UniqueFileHandle file(::CreateFileW(report.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(file);
  std::string bytes(expected.size() + 16, '\0');
  DWORD read = 0;
  ASSERT_TRUE(
      ::ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr));
  bytes.resize(read);
  EXPECT_EQ(bytes, WideToUtf8(expected));

  const ClipboardTestLock clipboard;
  Click(form_->Button8);
  const ClipboardGuard open(nullptr);
  ASSERT_TRUE(open.IsOpen());
  HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(data, nullptr);
  const GlobalLockGuard text(data);
  EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(text.get())), expected);
}

// Stop acts while thousands of files are still to be checked: the summary
// says so and counts only what was checked. (No clock is asserted; the
// latency is measured by the benchmark.)
TEST_P(CheckSumsTest, StopActsPromptlyInALongList) {
  const std::string abc = WideToUtf8(kAbcDigests[0]);
  std::string list;
  constexpr size_t kEntries = 20000;
  for (size_t i = 0; i < kEntries; ++i) list += abc + "  missing/" + std::to_string(i) + "\n";
  files_.Write(L"missing.md5", list);
  form_->edList.SetText(In(L"missing.md5"));
  Click(form_->Button5);
  ASSERT_TRUE(PumpUntil([&] { return form_->RowCount() > 0 || !form_->Checking(); }));
  Click(form_->Button6);
  ASSERT_TRUE(PumpUntil([&] { return !form_->Checking(); }, 30000));
  const std::wstring summary = form_->lblSummary.Caption();
  EXPECT_EQ(summary.substr(summary.size() - 11), L"    Stopped");
  size_t checked = 0;
  for (size_t i = 0; i < form_->RowCount(); ++i) checked += !form_->RowText(i, 2).empty();
  EXPECT_LT(checked, kEntries / 2);
  EXPECT_NE(summary.find(L"MISSING: " + std::to_wstring(checked) + L" "), std::wstring::npos);
  EXPECT_TRUE(form_->Button5.Enabled());
}

// The designer name of the control that has the focus.
std::wstring FocusedName() {
  auto* control = dynamic_cast<ui::Control*>(ui::Window::FromHandle(::GetFocus()));
  return control != nullptr ? control->Name() : L"<none>";
}

bool ShowsAsDefault(const ui::Button& button) {
  return (::GetWindowLongW(button.Handle(), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

// The keys move the focus, which no other window may take meanwhile: these
// run alone, as the other keyboard tests do.
class KeyboardCheckSumsTest : public CheckSumsTest {};

INSTANTIATE_TEST_SUITE_P(Keyboard, KeyboardCheckSumsTest, ::testing::Values(1u));

// Tab goes through the window in reading order; Enter checks the part that
// the focus is in, whose button shows as the default meanwhile; Esc closes.
TEST_P(KeyboardCheckSumsTest, TabGoesRoundAndEnterChecksThePartOfTheFocus) {
  TFrmCheckSums& f = *form_;
  f.edFile.SetText(In(L"a.txt"));
  f.edDigest.SetText(kAbcDigests[2]);
  f.edList.SetText(In(L"md5sum.txt"));
  const auto press = [](WPARAM key) {
    PostKey(::GetFocus(), key);
    ui::Application::ProcessMessages();
  };
  f.Show();
  std::vector<std::wstring> order;
  ::SetFocus(f.edFile.Handle());
  for (int i = 0; i < 40; ++i) {
    order.push_back(FocusedName());
    press(VK_TAB);
    if (::GetFocus() == f.edFile.Handle()) break;
  }
  EXPECT_EQ(order,
            (std::vector<std::wstring>{L"edFile", L"Button1", L"edDigest", L"Button2", L"Button3",
                                       L"edList", L"Button4", L"Button5", L"cbNetwork",
                                       L"lvResults", L"Button7", L"Button8", L"Button9"}));
  EXPECT_FALSE(f.lblAnswer.Visible());

  ::SetFocus(f.edList.Handle());
  EXPECT_TRUE(ShowsAsDefault(f.Button5));
  EXPECT_FALSE(ShowsAsDefault(f.Button3));
  press(VK_RETURN);
  ASSERT_TRUE(PumpUntil([&] { return !f.Checking(); }));
  EXPECT_EQ(f.lvResults.RowCount(), 6);
  EXPECT_EQ(f.lvResults.Cell(0, 2), L"OK");
  EXPECT_FALSE(f.lblAnswer.Visible());

  for (ui::Edit* field : {&f.edFile, &f.edDigest}) {
    f.lblAnswer.SetVisible(false);
    ::SetFocus(field->Handle());
    EXPECT_TRUE(ShowsAsDefault(f.Button3));
    EXPECT_FALSE(ShowsAsDefault(f.Button5));
    press(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !f.Checking() && f.lblAnswer.Visible(); }));
    EXPECT_EQ(f.lblAnswer.Caption(), L"SHA-256: the checksums match");
  }
  f.Hide();

  EXPECT_EQ(ShowModalWithSteps(f, {[&] {
                                 ::SetFocus(f.edList.Handle());
                                 PostKey(f.edList.Handle(), VK_ESCAPE);
                               }}),
            ui::mrCancel);
}

}  // namespace
}  // namespace korvane::testing
