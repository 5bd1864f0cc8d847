// The Check checksums window, real and in-process: a tree checked against
// the files coreutils wrote for it (OK), then with one file changed (FAILED),
// one removed (MISSING) and one held open for writing (UNREADABLE); Stop and
// closing in the middle of a 4 GiB file; one file against one digest of each
// length; the window from the keyboard.
#include <gtest/gtest.h>
#include <windows.h>
// Needs <windows.h> first.
#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/CheckRunner.h"
#include "ops/CheckSumsForm.h"
#include "ops/FolderScanThread.h"
#include "tests/wine/box_watcher.h"
#include "tests/wine/check_test_support.h"
#include "tests/wine/form_test_support.h"
#include "tests/wine/ui_layer_fixture.h"
#include "ui/Application.h"
#include "ui/Palette.h"
#include "ui/SaveDialog.h"
#include "ui/Timer.h"
#include "win32/Handles.h"
#include "win32/ScopeExit.h"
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

// The digest that a checksum file lists for `name` (the line's first
// field), as it is written there.
std::string ExpectedDigestOf(const std::string& list, const std::string& name) {
  const size_t at = list.find("  " + name + "\n");
  if (at == std::string::npos) return {};
  const size_t start = list.rfind('\n', at);
  return list.substr(start == std::string::npos ? 0 : start + 1,
                     at - (start == std::string::npos ? 0 : start + 1));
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
  EXPECT_EQ(form_->lblProgress.Caption(), L"6 of 6 files");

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

// The colour the list gives a cell's text, asked as the list asks as it
// draws it (NM_CUSTOMDRAW through the window, stage by stage).
COLORREF DrawnTextColor(const ui::VirtualListView& list, int row, int column) {
  NMLVCUSTOMDRAW draw{};
  draw.nmcd.hdr.hwndFrom = list.Handle();
  draw.nmcd.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(list.Handle()));
  draw.nmcd.hdr.code = NM_CUSTOMDRAW;
  draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
  draw.iSubItem = column;
  const HWND parent = ::GetParent(list.Handle());
  const auto send = [&](DWORD stage) {
    draw.nmcd.dwDrawStage = stage;
    draw.clrText = CLR_INVALID;
    return ::SendMessageW(parent, WM_NOTIFY, draw.nmcd.hdr.idFrom, reinterpret_cast<LPARAM>(&draw));
  };
  EXPECT_EQ(send(CDDS_PREPAINT) & CDRF_NOTIFYITEMDRAW, CDRF_NOTIFYITEMDRAW);
  EXPECT_EQ(send(CDDS_ITEMPREPAINT) & CDRF_NOTIFYSUBITEMDRAW, CDRF_NOTIFYSUBITEMDRAW);
  EXPECT_EQ(send(CDDS_ITEMPREPAINT | CDDS_SUBITEM), CDRF_NEWFONT);
  return draw.clrText;
}

// The four results at a glance: each in its colour, the rows that are not
// OK alone when asked (while Export, Copy and the CSV still give every
// row), and the digest that a changed file has beside its result.
TEST_P(CheckSumsTest, TheListReadsAtAGlance) {
  TempFolder::WriteAt(In(L"with blank.bin"), "the quick brown fix");
  ASSERT_TRUE(::DeleteFileW((In(L"sub dir\\inner.dat")).c_str()));
  const UniqueFileHandle writer(::CreateFileW((In(L"locked.txt")).c_str(), GENERIC_WRITE,
                                              FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(writer);
  const std::vector<std::wstring> four = {L"OK",      L"FAILED",     L"OK",
                                          L"MISSING", L"UNREADABLE", L"OK"};
  ASSERT_EQ(CheckList(L"sha256sum.txt"), Expected(L"SHA-256", four));
  ui::VirtualListView& list = form_->lvResults;

  // Green, red, amber: three colours apart, each its role's, on the result
  // column only.
  const COLORREF green = ui::Palette::Color(ui::Role::AnswerMatch);
  const COLORREF red = ui::Palette::Color(ui::Role::AnswerNoMatch);
  const COLORREF amber = ui::Palette::Color(ui::Role::AnswerMissing);
  EXPECT_NE(green, red);
  EXPECT_NE(amber, red);
  EXPECT_NE(amber, green);
  const std::vector<COLORREF> colors = {green, red, green, amber, red, green};
  const COLORREF plain = ListView_GetTextColor(list.Handle());
  for (int row = 0; row < 6; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(DrawnTextColor(list, row, 2), colors[row]);
    // The name after a coloured result is drawn in the list's own colour.
    EXPECT_EQ(DrawnTextColor(list, row, 0), plain);
  }

  // The changed file's digest, as sha256sum gives it, beside FAILED alone.
  const std::wstring fix256 = L"08b6e30107c526b3fcd635de9b011e0ee90c46190168c3e578532eb7c61f69e5";
  ASSERT_EQ(list.ColumnCount(), 4);
  for (int row = 0; row < 6; ++row) EXPECT_EQ(list.Cell(row, 3), row == 1 ? fix256 : L"") << row;

  const std::wstring all = form_->ResultsText();
  const std::string csv = form_->ResultsCsv();
  Click(form_->cbProblems);
  ASSERT_TRUE(form_->cbProblems.Checked());
  ASSERT_EQ(list.RowCount(), 3);
  const std::vector<std::pair<std::wstring, COLORREF>> problems = {
      {L"with blank.bin", red}, {L"sub dir/inner.dat", amber}, {L"locked.txt", red}};
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(list.Cell(row, 0), problems[row].first);
    EXPECT_EQ(DrawnTextColor(list, row, 2), problems[row].second);
  }
  EXPECT_EQ(list.Cell(0, 3), fix256);
  EXPECT_EQ(form_->ResultsText(), all);
  EXPECT_EQ(form_->ResultsCsv(), csv);

  // Export gives every row whatever the list shows: the log as before, the
  // CSV as its second type, byte for byte.
  const std::string expectedCsv =
      "\xEF\xBB\xBFName,Kind,Result,Expected,Actual\r\n"
      "a.txt,SHA-256,OK,,\r\n"
      "with blank.bin,SHA-256,FAILED," +
      ExpectedDigestOf(ReadBytes(In(L"sha256sum.txt")), "with blank.bin") + "," +
      WideToUtf8(fix256) +
      "\r\n"
      "non-ascii \xC3\xA9\xE2\x82\xAC.txt,SHA-256,OK,,\r\n"
      "sub dir/inner.dat,SHA-256,MISSING,,\r\n"
      "locked.txt,SHA-256,UNREADABLE,,\r\n"
      "empty,SHA-256,OK,,\r\n";
  EXPECT_EQ(csv, expectedCsv);
  for (const DWORD type : {1u, 2u}) {
    const std::wstring report = In(type == 1 ? L"report.log" : L"report");
    ui::ReplaceSaveDialog([&](ui::SaveDialog& dialog) {
      dialog.FileName = report;
      dialog.FilterIndex = type;
      return true;
    });
    Click(form_->Button7);
    ui::ReplaceSaveDialog({});
    if (type == 1) {
      const std::string log = ReadBytes(report);
      for (const char* line : {"a.txt: SHA-256 OK\r\n", "with blank.bin: SHA-256 FAILED\r\n",
                               "sub dir/inner.dat: SHA-256 MISSING\r\n",
                               "locked.txt: SHA-256 UNREADABLE\r\n", "empty: SHA-256 OK\r\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
      }
    } else {
      EXPECT_EQ(ReadBytes(report + L".csv"), expectedCsv);  // the extension added
    }
  }
  Click(form_->cbProblems);
  EXPECT_EQ(list.RowCount(), 6);
}

// A name that needs quotes in a CSV gets them, its quotes doubled.
TEST_P(CheckSumsTest, TheCsvQuotesWhatRfc4180Quotes) {
  const std::string abc = WideToUtf8(kAbcDigests[2]);
  files_.Write(L"com,ma.txt", "abc");
  files_.Write(L"quoted.sha256",
               abc + "  com,ma.txt\n" + abc + "  q\"uote.txt\n" + abc + "  plain.txt\n");
  CheckList(L"quoted.sha256");
  EXPECT_EQ(form_->ResultsCsv(),
            "\xEF\xBB\xBFName,Kind,Result,Expected,Actual\r\n"
            "\"com,ma.txt\",SHA-256,OK,,\r\n"
            "\"q\"\"uote.txt\",SHA-256,MISSING,,\r\n"
            "plain.txt,SHA-256,MISSING,,\r\n");
}

// The checksum file's folder is the user's choice kept for the next time:
// a window made again offers it to Browse, until a path is in the field.
TEST_P(CheckSumsTest, TheLastChecksumFilesFolderIsRememberedForTheNextWindow) {
  const TSettingsLocation choices{HKEY_CURRENT_USER, L"\\Software\\KorvaneTest\\CheckSums" +
                                                         std::to_wstring(::GetCurrentProcessId())};
  ScopeExit clean([&] { ::RegDeleteTreeW(choices.Root, choices.Path.c_str() + 1); });
  std::vector<std::wstring> offered;
  ui::ReplaceOpenDialog([&](ui::OpenDialog& dialog) {
    offered.push_back(dialog.FileName.empty() ? dialog.InitialDir : L"name:" + dialog.FileName);
    return false;
  });
  ScopeExit restore([] { ui::ReplaceOpenDialog({}); });
  form_ = std::make_unique<TFrmCheckSums>(choices);
  Click(form_->Button4);
  files_.MakeFolder(L"lists");
  const std::wstring list = In(L"lists\\SUMS");
  files_.Write(L"lists\\SUMS", WideToUtf8(kAbcDigests[2]) + "  x.txt\n");
  form_->edList.SetText(list);
  Click(form_->Button5);
  ASSERT_TRUE(PumpUntil([&] { return !form_->Checking(); }));
  Click(form_->Button4);
  form_ = std::make_unique<TFrmCheckSums>(choices);
  Click(form_->Button4);
  // A window that keeps no choices offers nothing.
  form_ = std::make_unique<TFrmCheckSums>();
  Click(form_->Button4);
  EXPECT_EQ(offered, (std::vector<std::wstring>{L"", L"name:" + list, In(L"lists"), L""}));
}

// The window cannot be resized: its place is what is kept. Moved and
// closed, it opens there again; a place off every screen is brought back
// inside the nearest screen's work area.
TEST_P(CheckSumsTest, TheWindowOpensWhereTheUserLeftIt) {
  const TSettingsLocation choices{HKEY_CURRENT_USER, L"\\Software\\KorvaneTest\\CheckSumsPlace" +
                                                         std::to_wstring(::GetCurrentProcessId())};
  ScopeExit clean([&] { ::RegDeleteTreeW(choices.Root, choices.Path.c_str() + 1); });
  const auto showThen = [&](const std::function<void(TFrmCheckSums&)>& step) {
    form_ = std::make_unique<TFrmCheckSums>(choices);
    ui::Timer idle(*form_, 1, true);
    idle.OnTimer = [&] {
      idle.SetEnabled(false);
      step(*form_);
      form_->Close();
    };
    form_->ShowOver(nullptr);
  };
  const auto place = [](const TFrmCheckSums& form) {
    RECT window{};
    ::GetWindowRect(form.Handle(), &window);
    return window;
  };
  showThen([](TFrmCheckSums& form) {
    ::SetWindowPos(form.Handle(), nullptr, 37, 41, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  });
  RECT seen{};
  showThen([&](TFrmCheckSums& form) { seen = place(form); });
  EXPECT_EQ(seen.left, 37);
  EXPECT_EQ(seen.top, 41);

  showThen([](TFrmCheckSums& form) {
    ::SetWindowPos(form.Handle(), nullptr, 100000, 100000, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  });
  showThen([&](TFrmCheckSums& form) { seen = place(form); });
  MONITORINFO screen{};
  screen.cbSize = sizeof screen;
  ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromRect(&seen, MONITOR_DEFAULTTONULL), &screen));
  EXPECT_GE(seen.left, screen.rcWork.left);
  EXPECT_GE(seen.top, screen.rcWork.top);
  EXPECT_LE(seen.right, screen.rcWork.right);
  EXPECT_LE(seen.bottom, screen.rcWork.bottom);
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
  // In the middle of the file: some of it read, far from all; the progress
  // tells the files done, the rate, the time left and the file under way.
  ASSERT_TRUE(PumpUntil([&] {
    return form_->lblProgress.Caption().find(L" MB/s") != std::wstring::npos || !form_->Checking();
  }));
  ASSERT_TRUE(form_->Checking());
  const std::wstring progress = form_->lblProgress.Caption();
  EXPECT_EQ(progress.substr(0, 16), L"0 of 2 files    ") << WideToUtf8(progress);
  EXPECT_NE(progress.find(L" left    Checking large.bin"), std::wstring::npos)
      << WideToUtf8(progress);
  Click(form_->Button6);
  ASSERT_TRUE(PumpUntil([&] { return !form_->Checking(); }, 30000));
  EXPECT_LT(form_->Gauge1.Progress(), 100);
  EXPECT_EQ(form_->lblProgress.Caption(), L"0 of 2 files");
  EXPECT_EQ(form_->lblSummary.Caption(),
            L"OK: 0    FAILED: 0    MISSING: 0    UNREADABLE: 0    Bad lines: 0    Stopped");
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

// Text put into a field as the user's edits reach it: the whole text
// replaced (WM_SETTEXT), or typed or pasted at the caret (EM_REPLACESEL);
// both reach the window as EN_CHANGE.
void ReplaceText(const ui::Edit& field, const std::wstring& text) {
  ::SendMessageW(field.Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}
void TypeText(const ui::Edit& field, const std::wstring& text) {
  ::SendMessageW(field.Handle(), EM_SETSEL, 0, -1);
  ::SendMessageW(field.Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

// The answer and the list tell what the fields hold: a change of a field
// takes away what no longer belongs to it, and stops a check under way
// for it.
TEST_P(CheckSumsTest, AChangeOfAFieldTakesAwayWhatNoLongerBelongsToIt) {
  TFrmCheckSums& f = *form_;
  const auto answer = [&] {
    ReplaceText(f.edFile, In(L"a.txt"));
    ReplaceText(f.edDigest, kAbcDigests[2]);
    Click(f.Button3);
    EXPECT_TRUE(PumpUntil([&] { return !f.Checking(); }));
    EXPECT_TRUE(f.lblAnswer.Visible());
  };
  const struct {
    const char* What;
    ui::Edit* Field;
    bool Typed;
    std::wstring Text;
  } changes[] = {{"file replaced", &f.edFile, false, In(L"empty")},
                 {"file typed", &f.edFile, true, In(L"a.txt")},
                 {"digest replaced", &f.edDigest, false, kAbcDigests[0]},
                 {"digest typed", &f.edDigest, true, kAbcDigests[2]}};
  for (const auto& change : changes) {
    SCOPED_TRACE(change.What);
    answer();
    (change.Typed ? TypeText : ReplaceText)(*change.Field, change.Text);
    EXPECT_FALSE(f.lblAnswer.Visible());
  }

  // A check under way for the fields ends with their change, and no answer
  // of it comes later.
  ASSERT_TRUE(MakeSparse(L"large.bin", 4294967296));
  for (const auto& change : changes) {
    SCOPED_TRACE(change.What);
    ReplaceText(f.edFile, In(L"large.bin"));
    ReplaceText(f.edDigest, std::wstring(64, L'0'));
    Click(f.Button3);
    ASSERT_TRUE(f.Checking());
    (change.Typed ? TypeText : ReplaceText)(*change.Field, change.Text);
    EXPECT_FALSE(f.Checking());
    EXPECT_TRUE(f.Button3.Enabled());
    ::Sleep(100);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(f.lblAnswer.Visible());
  }

  // An error box leaves no answer of an earlier check beside it.
  answer();
  ReplaceText(f.edDigest, L"  " + kAbcDigests[2] + L"0");
  const SeenBox box = WatchBoxes([&] { Click(f.Button3); });
  EXPECT_TRUE(box.Found);
  EXPECT_FALSE(f.lblAnswer.Visible());

  // Another checksum file: the rows and the summary of the last one go.
  ASSERT_EQ(CheckList(L"sha256sum.txt").size(), kNames.size());
  ASSERT_FALSE(f.lblSummary.Caption().empty());
  TypeText(f.edList, In(L"md5sum.txt"));
  EXPECT_EQ(f.lvResults.RowCount(), 0);
  EXPECT_EQ(f.RowCount(), 0u);
  EXPECT_EQ(f.lblSummary.Caption(), L"");
  // Starting a check clears the list too, even when the field was set
  // without a change reaching the window, and a list that is not there
  // leaves its box and no rows or summary of the one before.
  ASSERT_EQ(CheckList(L"sha256sum.txt").size(), kNames.size());
  const std::function<void()> onChange = std::exchange(f.edList.OnChange, nullptr);
  ReplaceText(f.edList, In(L"no such.sha256"));
  f.edList.OnChange = onChange;
  ASSERT_EQ(f.lvResults.RowCount(), static_cast<int>(kNames.size()));
  const SeenBox missing = WatchBoxes([&] {
    Click(f.Button5);
    PumpUntil([&] { return !f.Checking(); });
  });
  EXPECT_TRUE(missing.Found);
  EXPECT_FALSE(f.Checking());
  EXPECT_EQ(f.lvResults.RowCount(), 0);
  EXPECT_EQ(f.lblSummary.Caption(), L"");

  // A list check under way for the last checksum file ends with the change.
  files_.Write(L"large.sha256", std::string(64, '0') + "  large.bin\n");
  ReplaceText(f.edList, In(L"large.sha256"));
  Click(f.Button5);
  ASSERT_TRUE(f.Checking());
  ReplaceText(f.edList, In(L"sha256sum.txt"));
  EXPECT_FALSE(f.Checking());
  EXPECT_EQ(f.lvResults.RowCount(), 0);
  EXPECT_EQ(f.lblSummary.Caption(), L"");
}

// A file URL of a Windows path, as a browser's address bar gives it: every
// character but letters, digits and "/:.-_" percent-encoded as UTF-8.
std::wstring FileUrl(const std::wstring& path) {
  std::wstring url = L"file:///";
  const wchar_t* hex = L"0123456789ABCDEF";
  for (const unsigned char byte : WideToUtf8(path)) {
    if (byte == '\\') {
      url += L'/';
    } else if (std::isalnum(byte) || std::strchr("/:.-_", byte) != nullptr) {
      url += static_cast<wchar_t>(byte);
    } else {
      url += {L'%', hex[byte >> 4], hex[byte & 15]};
    }
  }
  return url;
}

// What users paste into the two fields, checked end to end: the digest in
// groups or after a label, the path in quotes or as a file URL, a block of
// lines that names the file among others, and one that names it nowhere.
TEST_P(CheckSumsTest, WhatUsersPasteIsUnderstood) {
  TFrmCheckSums& f = *form_;
  const std::wstring sha256 = kAbcDigests[2];
  std::wstring grouped;
  for (size_t i = 0; i < sha256.size(); i += 4) {
    grouped += (i == 0 ? L"" : L" ") + sha256.substr(i, 4);
  }
  std::wstring other = sha256;
  other[10] = other[10] == L'0' ? L'1' : L'0';
  const std::wstring block = other + L"  b.iso\r\n" + other + L"  c.iso\n" + other +
                             L"  d.iso\r\n" + sha256 + L" *sub/A.TXT\r\n" + other + L"  e.iso\r\n";
  const std::wstring none = other + L"  x.iso\n" + other + L"  y.iso\n" + other + L"  x.iso\n";
  const std::wstring path = In(L"a.txt");
  const struct {
    const char* What;
    std::wstring File, Digest;
    std::wstring Answer;  // the answer, or the box's text when Box
    bool Box = false;
  } cases[] = {
      {"grouped digest", path, grouped, L"SHA-256: the checksums match"},
      {"labelled digest", path, L"SHA256 checksum: " + sha256, L"SHA-256: the checksums match"},
      {"labelled, other digest", path, L"SHA256 checksum: " + other,
       L"SHA-256: the checksums do not match"},
      {"quoted path", L"\"" + path + L"\"", sha256, L"SHA-256: the checksums match"},
      {"file URL", FileUrl(path), L"md5 = " + kAbcDigests[0], L"MD5: the checksums match"},
      {"block naming the file on its fourth line", path, block, L"SHA-256: the checksums match"},
      {"block naming other files", path, none,
       L"The pasted lines give digests for other files, not for this one: x.iso, y.iso.", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    ReplaceText(f.edFile, c.File);
    ReplaceText(f.edDigest, c.Digest);
    if (c.Box) {
      const SeenBox box = WatchBoxes([&] { Click(f.Button3); });
      ASSERT_TRUE(box.Found);
      ASSERT_FALSE(box.Texts.empty());
      EXPECT_EQ(box.Texts.back(), c.Answer);
      EXPECT_FALSE(f.Checking());
      EXPECT_FALSE(f.lblAnswer.Visible());
      continue;
    }
    Click(f.Button3);
    ASSERT_TRUE(PumpUntil([&] { return !f.Checking(); }));
    EXPECT_TRUE(f.lblAnswer.Visible());
    EXPECT_EQ(f.lblAnswer.Caption(), c.Answer);
    // The file field shows the path that was checked.
    EXPECT_EQ(f.edFile.Text(), path);
  }
}

// An empty digest field takes what the clipboard gives for the chosen file,
// and says so until the field is edited; text without a digest, or a field
// already filled, is left alone.
TEST_P(CheckSumsTest, AnEmptyDigestFieldTakesTheClipboardsDigest) {
  TFrmCheckSums& f = *form_;
  const ClipboardTestLock clipboard;
  ReplaceText(f.edFile, In(L"a.txt"));
  const struct {
    const char* What;
    std::wstring Clipboard, Field;
    bool Taken;
  } cases[] = {
      {"digest", L"SHA256 checksum: " + kAbcDigests[2], L"", true},
      {"checksum line", kAbcDigests[0] + L"  a.txt\n", L"", true},
      {"lines of other files", kAbcDigests[0] + L"  b.txt\n" + kAbcDigests[0] + L"  c.txt\n", L"",
       false},
      {"words", L"hello world", L"", false},
      {"field filled", kAbcDigests[2], kAbcDigests[1], false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    ReplaceText(f.edDigest, c.Field);
    ASSERT_TRUE(SetClipboardText(&c.Clipboard));
    EXPECT_EQ(f.TakeDigestFromClipboard(), c.Taken);
    EXPECT_EQ(f.edDigest.Text(), c.Taken ? c.Clipboard : c.Field);
    EXPECT_EQ(f.lblFromClipboard.Visible(), c.Taken);
  }
  ReplaceText(f.edDigest, L"");
  const std::wstring digest = L"SHA256 checksum: " + kAbcDigests[2];
  ASSERT_TRUE(SetClipboardText(&digest));
  ASSERT_TRUE(f.TakeDigestFromClipboard());
  Click(f.Button3);
  ASSERT_TRUE(PumpUntil([&] { return !f.Checking(); }));
  EXPECT_EQ(f.lblAnswer.Caption(), L"SHA-256: the checksums match");
  EXPECT_FALSE(f.lblFromClipboard.Visible());
  ASSERT_TRUE(f.TakeDigestFromClipboard() == false);
  ReplaceText(f.edDigest, L"");
  ASSERT_TRUE(f.TakeDigestFromClipboard());
  TypeText(f.edDigest, kAbcDigests[2]);
  EXPECT_FALSE(f.lblFromClipboard.Visible());
  SetClipboardText(nullptr);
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
  EXPECT_EQ(order, (std::vector<std::wstring>{L"edFile", L"Button1", L"edDigest", L"Button2",
                                              L"Button3", L"edList", L"Button4", L"Button5",
                                              L"cbNetwork", L"lvResults", L"cbProblems", L"Button7",
                                              L"Button8", L"Button9"}));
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
