// The Scan Folder tab of the real main window, with the real Filters dialog:
// the scan's cases as a user meets them, Stop inside a large file, closing
// during a scan, settings changed while a scan runs, drops and the buttons.
#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hash/DigestCrew.h"
#include "hash/FileDigest.h"
#include "ops/FolderScan.h"
#include "ops/FolderScanThread.h"
#include "ops/WorkerThread.h"
#include "settings/ProcessState.h"
#include "tests/wine/box_watcher.h"
#include "tests/wine/scan_tab_fixture.h"
#include "ui/Timer.h"

namespace korvane::testing {
namespace {

const std::wstring kAbcMD5 = L"900150983CD24FB0D6963F7D28E17F72";
const std::wstring kAbcSHA1 = L"A9993E364706816ABA3E25717850C26C9CD0D89D";
const std::wstring kXyzMD5 = L"D16FB36F0911F878998C136191AF705E";
const std::wstring kDefaultTemplate = L"%PATH%|%FILENAME%|%SIZE%|%MD5%|%SHA1%";

// The scans with one helper, which digests each file as the worker meets
// it, and with the most helpers the program uses.
constexpr unsigned kHelperCounts[] = {1, kMostScanHelpers};

// What each digest call was asked for, and how it ended. The digests may run
// on several threads at once.
std::atomic<int> gDigestCalls = 0;
std::atomic<int> gSHACalls = 0;  // calls asked for any SHA digest
std::atomic<bool> gStarted = false;
std::atomic<bool> gEndedEmpty = false;
HANDLE gGo = nullptr;  // the held file's digest waits for it when set
std::wstring gHeld;    // the name of the file to hold, with its backslash

bool IsHeld(const std::wstring& path) {
  return !gHeld.empty() && path.size() >= gHeld.size() &&
         path.compare(path.size() - gHeld.size(), gHeld.size(), gHeld) == 0;
}

TDigestResult Recording(const TDigestRequest& request, const std::atomic<bool>& stop,
                        const TDigestLoan& loan) {
  ++gDigestCalls;
  if (DigestKindCount(request.Kinds) > 1) ++gSHACalls;
  gStarted = true;
  if (gGo != nullptr && IsHeld(request.Path)) ::WaitForSingleObject(gGo, 30000);
  TDigestResult result = DigestRequested(request, stop, loan);
  gEndedEmpty = !result.Complete();
  return result;
}

std::atomic<bool> gHeldMidway = false;

// Asks the stop flag as the scan's digests do, but after the file's first
// view waits for gGo, so that a stop comes in the middle of the file.
class HoldAfterFirstView final : public FileDigestHooks {
 public:
  explicit HoldAfterFirstView(const std::atomic<bool>& stop) : stop_(stop) {}
  bool StopRequested() override {
    if (++views_ == 2) {
      gHeldMidway = true;
      ::WaitForSingleObject(gGo, 30000);
    }
    return stop_.load();
  }

 private:
  const std::atomic<bool>& stop_;
  int views_ = 0;
};

// The real digests; the held file is held after its first view.
TDigestResult HoldingMidway(const TDigestRequest& request, const std::atomic<bool>& stop,
                            const TDigestLoan& loan) {
  ++gDigestCalls;
  if (!IsHeld(request.Path)) return DigestRequested(request, stop, loan);
  HoldAfterFirstView hooks(stop);
  // Read through views, as a large file is, so that it can be held midway.
  TDigestResult result = DigestRequested(request, hooks);
  gEndedEmpty = !result.Complete();
  return result;
}

std::atomic<bool> gHeldBegun = false;

// The held file waits for gGo; files larger than 64 MiB (sparse ones, for
// their sizes) are not read, the others get their real digests.
TDigestResult HoldingFirst(const TDigestRequest& request, const std::atomic<bool>& stop,
                           const TDigestLoan& loan) {
  ++gDigestCalls;
  if (DigestKindCount(request.Kinds) > 1) ++gSHACalls;
  if (IsHeld(request.Path)) {
    gHeldBegun = true;
    ::WaitForSingleObject(gGo, 30000);
  }
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (::GetFileAttributesExW(request.Path.c_str(), GetFileExInfoStandard, &data) &&
      (data.nFileSizeHigh != 0 || data.nFileSizeLow > (64u << 20))) {
    return {};
  }
  return DigestRequested(request, stop, loan);
}

// Reads nothing: the line shows the directory entry's size.
TDigestResult NoDigests(const TDigestRequest&, const std::atomic<bool>&, const TDigestLoan&) {
  return {};
}

void ResetRecording() {
  gDigestCalls = 0;
  gSHACalls = 0;
  gStarted = false;
  gEndedEmpty = false;
  gHeldMidway = false;
  gHeldBegun = false;
  gHeld.clear();
}

// The names of the files that the file system lists for `pattern`, in its
// order.
std::vector<std::wstring> ListedNames(const std::wstring& pattern) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW entry;
  const UniqueFind search(::FindFirstFileW(pattern.c_str(), &entry));
  if (!search) return names;
  do {
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.push_back(entry.cFileName);
  } while (::FindNextFileW(search.get(), &entry));
  return names;
}

// The tests of the scan's threads, each with one helper and with many.
class ScanTabHelpersTest : public ScanTabTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  void SetUp() override {
    ScanTabTest::SetUp();
    SetFolderScanHelpersForTests(GetParam());
  }
};

INSTANTIATE_TEST_SUITE_P(Helpers, ScanTabHelpersTest, ::testing::ValuesIn(kHelperCounts));

// Runs `step` on each tick of a timer of the main window while a scan
// waits, until it returns true.
class DuringScan {
 public:
  DuringScan(ui::Form& form, std::function<bool()> step) : timer_(form, 5, true) {
    timer_.OnTimer = [this, step = std::move(step)] {
      if (step()) timer_.SetEnabled(false);
    };
  }

 private:
  ui::Timer timer_;
};

struct FilterChoice {
  bool Recursive = false;
  bool SkipEmpty = false;
  bool ValidPE = false;
  bool SkipHidden = false;
  bool SkipSystem = false;
  bool SkipBigger = false;
  int Limit = 50;
};

TEST_F(ScanTabTest, ScanCases) {
  wchar_t self[MAX_PATH] = {};
  ASSERT_NE(::GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
  const std::wstring deep = std::wstring(60, L'd') + L"\\" + std::wstring(60, L'e') + L"\\" +
                            std::wstring(60, L'f') + L"\\" + std::wstring(60, L'g') + L"\\" +
                            std::wstring(60, L'h');
  const std::wstring foreign = L"\x65E5\x672C \x0100 \xD83D\xDE00.txt";
  std::wstring firstListed;  // of the case's folder, for the cases with a change
  const auto smallFiles = [&](const std::wstring& d, int count) {
    for (int i = 1; i <= count; ++i) {
      if (!MakeFile(d + L"s0" + std::to_wstring(i) + L".txt", "abc")) return false;
    }
    return true;
  };
  const struct Case {
    const char* Name;
    std::function<bool(const std::wstring& dir)> Make;  // relative, ending in a backslash
    FilterChoice Filters;
    std::wstring Template;
    std::wstring Mask;
    bool TypeFinalBackslash;
    // The lines for the files, in any order, given the case's folder.
    std::function<std::vector<std::wstring>(const std::wstring& dir)> Expected;
    TFileDigester Digest = nullptr;
    // Made in the Filters dialog while the file listed first is being
    // digested, once every file that may be in flight has been handed on.
    std::function<void(TFrmOutputFormat&)> During = nullptr;
    size_t Reportable = 0;  // of the files listed, those the case's filters report; 0: all
  } cases[] = {
      {"folder typed without a final backslash",
       [&](const std::wstring& d) { return MakeFile(d + L"a.txt", "abc"); },
       {},
       kDefaultTemplate,
       L"*.txt",
       false,
       [](const std::wstring& d) {
         return std::vector<std::wstring>{d + L"|a.txt|3|" + kAbcMD5 + L"|" + kAbcSHA1};
       }},
      {"folder typed with a final backslash",
       [&](const std::wstring& d) { return MakeFile(d + L"a.txt", "abc"); },
       {},
       kDefaultTemplate,
       L"*.txt",
       true,
       [](const std::wstring& d) {
         return std::vector<std::wstring>{d + L"|a.txt|3|" + kAbcMD5 + L"|" + kAbcSHA1};
       }},
      {"no file matches",
       [&](const std::wstring& d) { return MakeFile(d + L"a.txt", "abc"); },
       {},
       kDefaultTemplate,
       L"*.pdf",
       false,
       [](const std::wstring&) { return std::vector<std::wstring>{}; }},
      {"three files",
       [&](const std::wstring& d) {
         return MakeFile(d + L"1.txt", "abc") && MakeFile(d + L"2.txt", "abc") &&
                MakeFile(d + L"3.txt", "abc");
       },
       {},
       L"%FILENAME%",
       L"*.txt",
       false,
       [](const std::wstring&) {
         return std::vector<std::wstring>{L"1.txt", L"2.txt", L"3.txt"};
       }},
      {"%path% in lower case",
       [&](const std::wstring& d) { return MakeFile(d + L"a.txt", "abc"); },
       {},
       L"%path%%Filename%",
       L"*.txt",
       false,
       [](const std::wstring& d) { return std::vector<std::wstring>{d + L"a.txt"}; }},
      {"a SHA variable in lower case",
       [&](const std::wstring& d) { return MakeFile(d + L"a.txt", "abc"); },
       {},
       L"%sha1%|%Md5%",
       L"*.txt",
       false,
       [](const std::wstring&) { return std::vector<std::wstring>{kAbcSHA1 + L"|" + kAbcMD5}; }},
      {"an empty file",
       [&](const std::wstring& d) { return MakeFile(d + L"e.txt", ""); },
       {},
       kDefaultTemplate,
       L"*.txt",
       false,
       [](const std::wstring& d) { return std::vector<std::wstring>{d + L"|e.txt|0||"}; }},
      {"limit 50 at its bound",
       [&](const std::wstring& d) {
         return MakeSparse(d + L"at.bin", 52428800) && MakeSparse(d + L"over.bin", 52428801);
       },
       {.SkipBigger = true, .Limit = 50},
       L"%FILENAME% %SIZE%",
       L"*.bin",
       false,
       [](const std::wstring&) { return std::vector<std::wstring>{L"at.bin 52428800"}; }},
      {"limit 4096 at 4 GiB",
       [&](const std::wstring& d) {
         return MakeSparse(d + L"four.bin", 4294967296) && MakeSparse(d + L"more.bin", 4294967297);
       },
       {.SkipBigger = true, .Limit = 4096},
       L"%FILENAME% %SIZE%",
       L"*.bin",
       false,
       [](const std::wstring&) { return std::vector<std::wstring>{L"four.bin 4294967296"}; },
       &NoDigests},
      {"hidden and archive, system and archive are skipped",
       [&](const std::wstring& d) {
         return MakeFile(d + L"h.txt", "abc", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE) &&
                MakeFile(d + L"s.txt", "abc", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE) &&
                MakeFile(d + L"a.txt", "abc", FILE_ATTRIBUTE_ARCHIVE);
       },
       {.SkipHidden = true, .SkipSystem = true},
       L"%FILENAME%",
       L"*.txt",
       false,
       [](const std::wstring&) { return std::vector<std::wstring>{L"a.txt"}; }},
      {"skip hidden alone reports system and archive",
       [&](const std::wstring& d) {
         return MakeFile(d + L"h.txt", "abc", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE) &&
                MakeFile(d + L"s.txt", "abc", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
       },
       {.SkipHidden = true},
       L"%FILENAME%",
       L"*.txt",
       false,
       [](const std::wstring&) { return std::vector<std::wstring>{L"s.txt"}; }},
      {"a hidden sub-folder is never entered",
       [&](const std::wstring& d) {
         return MakeFolder(d + L"hid", FILE_ATTRIBUTE_HIDDEN) && MakeFile(d + L"hid\\h.txt", "a") &&
                MakeFolder(d + L"vis") && MakeFile(d + L"vis\\v.txt", "a");
       },
       {.Recursive = true},
       L"%FILENAME%",
       L"*.txt",
       false,
       [](const std::wstring&) { return std::vector<std::wstring>{L"v.txt"}; }},
      {"valid PE only",
       [&](const std::wstring& d) {
         return ::CopyFileW(self, (Root() + d + L"real.exe").c_str(), FALSE) &&
                MakeFile(d + L"mz.txt", "MZ begins this text") && MakeFile(d + L"x.exe", "") &&
                MakeFile(d + L"plain.txt", "abc");
       },
       {.ValidPE = true},
       L"%FILENAME%",
       L"*.*",
       false,
       [](const std::wstring&) {
         return std::vector<std::wstring>{L"mz.txt", L"real.exe"};
       }},
      {"same names in two sub-folders",
       [&](const std::wstring& d) {
         return MakeFolder(d + L"one") && MakeFolder(d + L"two") &&
                MakeFile(d + L"one\\same.txt", "abc") && MakeFile(d + L"two\\same.txt", "abc");
       },
       {.Recursive = true},
       L"%PATH%|%FILENAME%",
       L"same.txt",
       false,
       [](const std::wstring& d) {
         return std::vector<std::wstring>{d + L"one\\|same.txt", d + L"two\\|same.txt"};
       }},
      {"a folder deeper than 260 characters",
       [&](const std::wstring& d) {
         std::wstring at = d;
         for (size_t from = 0; from <= deep.size(); from = deep.find(L'\\', from) + 1) {
           const size_t end = deep.find(L'\\', from);
           at += deep.substr(from, end == std::wstring::npos ? std::wstring::npos : end - from);
           if (!MakeFolder(at)) return false;
           at += L"\\";
           if (end == std::wstring::npos) break;
         }
         return MakeFile(at + L"deep.txt", "abc");
       },
       {.Recursive = true},
       L"%PATH%|%FILENAME%|%MD5%",
       L"*.txt",
       false,
       [&](const std::wstring& d) {
         return std::vector<std::wstring>{d + deep + L"\\|deep.txt|" + kAbcMD5};
       }},
      {"a name outside the code page",
       [&](const std::wstring& d) { return MakeFile(d + foreign, "abc"); },
       {},
       L"%PATH%%FILENAME%|%MD5%",
       L"*.txt",
       false,
       [&](const std::wstring& d) {
         return std::vector<std::wstring>{d + foreign + L"|" + kAbcMD5};
       }},
      {"the template changed while the first file is digested",
       [&](const std::wstring& d) { return MakeFile(d + L"0big.bin", "xyz") && smallFiles(d, 8); },
       {},
       L"OLD|%FILENAME%",
       L"*.*",
       false,
       [&](const std::wstring& d) {
         std::vector<std::wstring> lines;
         for (const std::wstring& name : ListedNames(d + L"*.*")) {
           lines.push_back(name == firstListed ? L"OLD|" + name : L"NEW|" + name + L"|" + kAbcSHA1);
         }
         return lines;
       },
       &HoldingFirst,
       [](TFrmOutputFormat& f) { f.LabeledEdit17.SetText(L"NEW|%FILENAME%|%SHA1%"); }},
      {"skip bigger ticked while the first file is digested",
       [&](const std::wstring& d) {
         return MakeSparse(d + L"0big.bin", 4294967296) &&
                MakeSparse(d + L"5big.bin", 5368709120) && smallFiles(d, 7);
       },
       {},
       L"%FILENAME% %SIZE%",
       L"*.*",
       false,
       [&](const std::wstring& d) {
         std::vector<std::wstring> lines;
         for (const std::wstring& name : ListedNames(d + L"*.*")) {
           if (name == L"5big.bin" && name != firstListed) continue;
           lines.push_back(name + L" " +
                           (name == L"0big.bin"   ? L"4294967296"
                            : name == L"5big.bin" ? L"5368709120"
                                                  : L"3"));
         }
         return lines;
       },
       &HoldingFirst,
       [](TFrmOutputFormat& f) {
         f.SpinEdit1.SetValue(4096);
         f.cbSkipBiggerFiles.SetChecked(true);
       }},
      {"skip empty unticked while the first file is digested",
       [&](const std::wstring& d) {
         return MakeFile(d + L"0big.bin", "xyz") && MakeFile(d + L"e1.txt", "") &&
                MakeFile(d + L"e2.txt", "") && MakeFile(d + L"e3.txt", "") && smallFiles(d, 2);
       },
       {.SkipEmpty = true},
       L"%FILENAME% %SIZE% %MD5%",
       L"*.*",
       false,
       [&](const std::wstring& d) {
         std::vector<std::wstring> lines;
         bool held = false;  // empty files listed before the held one are skipped
         for (const std::wstring& name : ListedNames(d + L"*.*")) {
           held = held || name == firstListed;
           if (name.starts_with(L"e")) {
             if (held) lines.push_back(name + L" 0 ");
           } else if (name.starts_with(L"s")) {
             lines.push_back(name + L" 3 " + kAbcMD5);
           } else {
             lines.push_back(name + L" 3 " + kXyzMD5);
           }
         }
         return lines;
       },
       &HoldingFirst,
       [](TFrmOutputFormat& f) { f.CheckBox1.SetChecked(false); },
       3},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::wstring dir = L"case" + std::to_wstring(++number) + L"\\";
    ASSERT_TRUE(MakeFolder(dir));
    ASSERT_TRUE(c.Make(dir));
    TFrmOutputFormat& f = Filters();
    f.CheckBox2.SetChecked(c.Filters.Recursive);
    f.CheckBox1.SetChecked(c.Filters.SkipEmpty);
    f.CheckBox3.SetChecked(c.Filters.ValidPE);
    f.cbSkipHiddenFiles.SetChecked(c.Filters.SkipHidden);
    f.cbSkipSystemFiles.SetChecked(c.Filters.SkipSystem);
    Scan().SetDigesterForTests(c.Digest);

    std::wstring folder = Root() + dir;
    if (!c.TypeFinalBackslash) folder.pop_back();
    std::wstring serial;  // the output area after the first run
    // With one helper and with many, small files read and mapped, and the
    // kinds of a file spread over three threads while fewer files than
    // helpers are in flight.
    const struct {
      unsigned Helpers;
      FileReadWay Way;
      size_t Groups;
    } runs[] = {{1, FileReadWay::Chosen, 0},
                {kMostScanHelpers, FileReadWay::Chosen, 0},
                {1, FileReadWay::Mapped, 0},
                {kMostScanHelpers, FileReadWay::Mapped, 3}};
    for (const auto& [helpers, way, groups] : runs) {
      SCOPED_TRACE(::testing::Message() << helpers << (way == FileReadWay::Mapped ? " mapped" : "")
                                        << (groups != 0 ? " spread" : ""));
      SetFolderScanHelpersForTests(helpers);
      ForceFileReadWayForTests(way);
      ForceDigestGroupsForTests(groups);
      // Each run starts from the case's settings (a change during the run
      // alters some).
      f.CheckBox1.SetChecked(c.Filters.SkipEmpty);
      f.cbSkipBiggerFiles.SetChecked(c.Filters.SkipBigger);
      f.SpinEdit1.SetValue(c.Filters.Limit);
      f.LabeledEdit17.SetText(c.Template);
      ResetRecording();
      const UniqueHandle go(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
      std::optional<DuringScan> change;
      if (c.During) {
        const std::vector<std::wstring> listed = ListedNames(Root() + dir + c.Mask);
        ASSERT_FALSE(listed.empty());
        // The first file listed that the case's filters report: none is
        // empty but those skipped.
        firstListed = *std::find_if(listed.begin(), listed.end(), [&](const std::wstring& name) {
          WIN32_FILE_ATTRIBUTE_DATA data{};
          return ::GetFileAttributesExW((Root() + dir + name).c_str(), GetFileExInfoStandard,
                                        &data) &&
                 (data.nFileSizeHigh != 0 || data.nFileSizeLow != 0);
        });
        gHeld = L"\\" + firstListed;
        gGo = go.get();
        const size_t reportable = c.Reportable != 0 ? c.Reportable : listed.size();
        const int handed = static_cast<int>(std::min<size_t>(helpers, reportable));
        change.emplace(*form_, [&, handed] {
          if (!gHeldBegun || gDigestCalls < handed) return false;
          c.During(f);
          ::SetEvent(gGo);
          return true;
        });
      }
      std::vector<std::wstring> lines = RunScan(folder, c.Mask);
      change.reset();
      gGo = nullptr;
      // Every way, the same text byte for byte.
      if (serial.empty()) {
        serial = Scan().Memo1.Text();
      } else {
        EXPECT_EQ(Scan().Memo1.Text(), serial);
      }
      std::vector<std::wstring> expected = c.Expected(Root() + dir);
      std::sort(expected.begin(), expected.end());
      const std::wstring summary = std::to_wstring(expected.size()) + L" Files.";
      if (expected.empty()) {
        EXPECT_EQ(lines, std::vector<std::wstring>{summary});
        continue;
      }
      ASSERT_EQ(lines.size(), expected.size() + 2) << ::testing::PrintToString(lines);
      EXPECT_EQ(lines[lines.size() - 2], L"");
      EXPECT_EQ(lines.back(), summary);
      lines.resize(expected.size());
      std::sort(lines.begin(), lines.end());
      EXPECT_EQ(lines, expected);
    }
  }
  ForceFileReadWayForTests(FileReadWay::Chosen);
  ForceDigestGroupsForTests(0);
  EXPECT_TRUE(Scan().Button8.Enabled());
  EXPECT_EQ(Scan().Button8.Caption(), L"S&can");
  EXPECT_FALSE(Scan().Button14.Enabled());
}

TEST_F(ScanTabTest, WithoutASHAVariableOnlyMD5IsComputedAndTheSizeIsTheFilesOwn) {
  ASSERT_TRUE(MakeFile(L"a.txt", "abcd"));
  Filters().LabeledEdit17.SetText(L"%FILENAME% %SIZE% %MD5%");
  ResetRecording();
  Scan().SetDigesterForTests(&Recording);
  const std::vector<std::wstring> lines = RunScan(files_.Path(), L"*.txt");
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"a.txt 4 E2FC714C4727EE9395F324CD2E7F331F", L"",
                                              L"1 Files."}));
  EXPECT_EQ(gDigestCalls, 1);
  EXPECT_EQ(gSHACalls, 0);
}

TEST_F(ScanTabTest, AFolderThatDoesNotExistShowsTheErrorAndKeepsTheOutput) {
  Scan().Memo1.SetText(L"kept\r\n");
  for (const std::wstring& typed : {std::wstring(L""), std::wstring(L"  "),
                                    files_.Path() + L"\\absent", files_.Write(L"f.txt", "abc")}) {
    SCOPED_TRACE(::testing::PrintToString(typed));
    Scan().edFolder.SetText(typed);
    const SeenBox box = WatchBoxes([&] { Click(Scan().Button8); });
    ASSERT_TRUE(box.Found);
    EXPECT_EQ(box.Caption, L"Error");
    EXPECT_EQ(box.Texts, std::vector<std::wstring>{L"The folder does not exist."});
    EXPECT_EQ(Scan().Memo1.Text(), L"kept\r\n");
  }
  // Blanks around a folder that exists are no error.
  ASSERT_TRUE(MakeFile(L"a.txt", "abc"));
  Filters().LabeledEdit17.SetText(L"%FILENAME%");
  EXPECT_EQ(RunScan(L" \t" + files_.Path() + L" ", L"a.txt"),
            (std::vector<std::wstring>{L"a.txt", L"", L"1 Files."}));
}

TEST_F(ScanTabTest, AWorkerThatCannotStartGivesOnlyTheSummary) {
  ASSERT_TRUE(MakeFile(L"a.txt", "abc"));
  Scan().Memo1.SetText(L"old");
  const ThreadCreator before = ReplaceThreadCreator(
      [](LPTHREAD_START_ROUTINE, void*) { return static_cast<HANDLE>(nullptr); });
  const std::vector<std::wstring> lines = RunScan(files_.Path(), L"*.txt");
  ReplaceThreadCreator(before);
  EXPECT_EQ(lines, std::vector<std::wstring>{L"0 Files."});
  EXPECT_TRUE(Scan().Button8.Enabled());
}

TEST_P(ScanTabHelpersTest, EveryLineIsInPlaceInTheWorkersOrderBeforeTheSummary) {
  constexpr int kFiles = 3000;
  for (int i = 0; i < kFiles; ++i) ASSERT_TRUE(MakeFile(std::to_wstring(i) + L".txt", ""));
  Filters().LabeledEdit17.SetText(L"%FILENAME%");
  const std::vector<std::wstring> order = ListedNames(Root() + L"*.txt");
  ASSERT_EQ(order.size(), size_t{kFiles});
  std::vector<std::wstring> lines = RunScan(files_.Path(), L"*.txt");
  ASSERT_EQ(lines.size(), kFiles + 2u);
  EXPECT_EQ(lines.back(), std::to_wstring(kFiles) + L" Files.");
  lines.resize(kFiles);
  EXPECT_EQ(lines, order);
}

// Counts the appends to an edit control (EM_REPLACESEL) while it lives.
class AppendCounter {
 public:
  explicit AppendCounter(HWND edit) : edit_(edit) {
    ::SetWindowSubclass(edit_, &Count, 1, reinterpret_cast<DWORD_PTR>(this));
  }
  ~AppendCounter() { ::RemoveWindowSubclass(edit_, &Count, 1); }
  AppendCounter(const AppendCounter&) = delete;
  AppendCounter& operator=(const AppendCounter&) = delete;

  int Appends() const { return appends_; }

 private:
  static LRESULT CALLBACK Count(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR self) {
    if (message == EM_REPLACESEL) ++reinterpret_cast<AppendCounter*>(self)->appends_;
    return ::DefSubclassProc(window, message, wParam, lParam);
  }

  HWND edit_;
  int appends_ = 0;
};

// A scan of many empty files: the lines reach the output area in batches,
// each in one append, and the text is exactly the lines in the listing's
// order and the summary.
TEST_F(ScanTabTest, ManyLinesReachTheOutputAreaInFarFewerAppendsThanLines) {
  constexpr int kFiles = 20000;
  for (int i = 0; i < kFiles; ++i) ASSERT_TRUE(MakeFile(std::to_wstring(i) + L".bin", ""));
  const std::vector<std::wstring> order = ListedNames(Root() + L"*.bin");
  ASSERT_EQ(order.size(), size_t{kFiles});
  std::wstring expected;
  for (const std::wstring& name : order) expected += Root() + L"|" + name + L"|0||\r\n";
  expected += L"\r\n" + std::to_wstring(kFiles) + L" Files.\r\n";
  const AppendCounter counter(Scan().Memo1.Handle());
  Scan().edFolder.SetText(files_.Path());
  Scan().edFileMask.SetText(L"*.bin");
  Click(Scan().Button8);
  EXPECT_EQ(Scan().Memo1.Text(), expected);
  // The summary is one append of its own; the lines came in batches.
  EXPECT_GE(counter.Appends(), 2);
  EXPECT_LE(counter.Appends(), kFiles / 20);
}

TEST_P(ScanTabHelpersTest, StopEndsTheScanInTheMiddleOfALargeFileWithNoLineForIt) {
  ASSERT_TRUE(MakeSparse(L"large.bin", 4294967296));
  ResetRecording();
  Scan().SetDigesterForTests(&Recording);
  bool sawScanning = false;
  const DuringScan stop(*form_, [&] {
    if (!gStarted) return false;
    sawScanning = !Scan().Button8.Enabled() && Scan().Button8.Caption() == L"Wait..." &&
                  Scan().Button14.Enabled();
    // A file dropped on the tab meanwhile is ignored, and so is a folder.
    form_->PageControl1.SetActivePageIndex(3);
    Drop({files_.Path()});
    Click(Scan().Button14);
    return true;
  });
  const std::vector<std::wstring> lines = RunScan(files_.Path(), L"*.bin");
  EXPECT_TRUE(sawScanning);
  EXPECT_EQ(lines, std::vector<std::wstring>{L"0 Files."});
  EXPECT_EQ(gDigestCalls, 1);
  EXPECT_TRUE(gEndedEmpty);
  EXPECT_EQ(Scan().edFolder.Text(), files_.Path());
  EXPECT_TRUE(Scan().Button8.Enabled());
  EXPECT_EQ(Scan().Button8.Caption(), L"S&can");
  EXPECT_FALSE(Scan().Button14.Enabled());
}

TEST_P(ScanTabHelpersTest, ClosingTheWindowDuringAScanEndsTheWaitAndStopsTheWorker) {
  ASSERT_TRUE(MakeSparse(L"large.bin", 4294967296));
  ResetRecording();
  Scan().SetDigesterForTests(&Recording);
  const DuringScan close(*form_, [&] {
    if (!gStarted) return false;
    form_->Close();
    return true;
  });
  const std::vector<std::wstring> lines = RunScan(files_.Path(), L"*.bin");
  EXPECT_TRUE(AppClosing);
  EXPECT_EQ(lines, std::vector<std::wstring>{L"0 Files."});
  // The tab waits for the stopped worker when it goes.
  form_.reset();
  EXPECT_TRUE(gEndedEmpty);
}

// The first file's digests wait while the template is changed. By then the
// worker has considered as many files as may be in flight, judged ahead of
// their turn by the old template; each gets the template published when its
// turn comes, as with one helper.
TEST_P(ScanTabHelpersTest, TheTemplateChangedInTheFiltersDialogDuringAScanAppliesToTheNextFile) {
  const int inFlight = static_cast<int>(GetParam());
  ASSERT_TRUE(MakeFolder(L"b"));
  ASSERT_TRUE(MakeFile(L"1.txt", "abc"));
  for (int i = 0; i <= inFlight; ++i) {
    ASSERT_TRUE(MakeFile(L"b\\" + std::to_wstring(i + 2) + L".txt", "abc"));
  }
  const std::vector<std::wstring> inB = ListedNames(Root() + L"b\\*.txt");
  ASSERT_EQ(inB.size(), size_t(inFlight + 1));
  Filters().LabeledEdit17.SetText(L"%FILENAME%");
  Filters().CheckBox2.SetChecked(true);
  ResetRecording();
  const UniqueHandle go(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  gGo = go.get();
  gHeld = L"\\1.txt";
  Scan().SetDigesterForTests(&Recording);
  int step = 0;
  RECT dialogRect{}, mainRect{};
  const DuringScan change(*form_, [&] {
    switch (step) {
      case 0:  // every file that may be in flight is under way: open the Filters dialog
        if (gDigestCalls < inFlight) return false;
        ::PostMessageW(Scan().Button11.Handle(), BM_CLICK, 0, 0);
        break;
      case 1:  // the dialog is up: change the template, let the scan go on
        if (!::IsWindowVisible(Filters().Handle())) return false;
        ::GetWindowRect(Filters().Handle(), &dialogRect);
        ::GetWindowRect(form_->Handle(), &mainRect);
        Filters().PageControl1.SetActivePageIndex(1);
        ::SendMessageW(Filters().LabeledEdit17.Handle(), WM_SETTEXT, 0,
                       reinterpret_cast<LPARAM>(L"%SHA1%"));
        ::SetEvent(gGo);
        break;
      case 2:  // a file considered after the change is under way: close the dialog
        if (gDigestCalls < inFlight + 1) return false;
        Filters().Close();
        return true;
    }
    ++step;
    return false;
  });
  const std::vector<std::wstring> lines = RunScan(files_.Path(), L"*.txt");
  gGo = nullptr;
  // As with one helper: the files whose turn came after the change get the
  // new template, those digested ahead with the SHA-1 computed then.
  std::vector<std::wstring> expected = {L"1.txt"};
  expected.insert(expected.end(), inB.size(), kAbcSHA1);
  expected.insert(expected.end(), {L"", std::to_wstring(inFlight + 2) + L" Files."});
  EXPECT_EQ(lines, expected);
  // Each file of b is digested with SHA-1 once; with one helper nothing is
  // digested twice.
  EXPECT_EQ(gSHACalls, static_cast<int>(inB.size()));
  if (inFlight == 1) {
    EXPECT_EQ(gDigestCalls, 3);
  }
  // Centred over the main window.
  EXPECT_NEAR((dialogRect.left + dialogRect.right) / 2, (mainRect.left + mainRect.right) / 2, 1);
  EXPECT_NEAR((dialogRect.top + dialogRect.bottom) / 2, (mainRect.top + mainRect.bottom) / 2, 1);
}

// Small files and large ones: the first large file in the listing is held
// in its middle until Stop has been pressed, while the other helpers go on
// with the files after it.
TEST_P(ScanTabHelpersTest, StopAmongSmallAndLargeFilesKeepsOnlyTheLinesBeforeTheFileUnderWay) {
  for (int i = 1; i <= 6; ++i) {
    ASSERT_TRUE(MakeFile(L"small" + std::to_wstring(i) + L".bin", std::string(i * 1000, 'x')));
  }
  ASSERT_TRUE(MakeSparse(L"large1.bin", 4294967296));
  ASSERT_TRUE(MakeSparse(L"large2.bin", 4294967296));
  const std::vector<std::wstring> order = ListedNames(Root() + L"*.bin");
  ASSERT_EQ(order.size(), 8u);
  const auto held = std::find_if(order.begin(), order.end(), [](const std::wstring& name) {
    return name.starts_with(L"large");
  });
  std::vector<std::wstring> expected(order.begin(), held);
  Filters().LabeledEdit17.SetText(L"%FILENAME%");
  ResetRecording();
  gHeld = L"\\" + *held;
  const UniqueHandle go(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  gGo = go.get();
  Scan().SetDigesterForTests(&HoldingMidway);
  const DuringScan stop(*form_, [&] {
    if (!gHeldMidway || Scan().Memo1.LineCount() < static_cast<int>(expected.size())) return false;
    Click(Scan().Button14);
    ::SetEvent(gGo);
    return true;
  });
  const std::vector<std::wstring> lines = RunScan(files_.Path(), L"*.bin");
  gGo = nullptr;
  if (!expected.empty()) expected.emplace_back();
  expected.push_back(std::to_wstring(held - order.begin()) + L" Files.");
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(gEndedEmpty);
  if (GetParam() == 1) {
    EXPECT_EQ(gDigestCalls, held - order.begin() + 1);
  }
  // Every helper has ended and closed its file: each opens for exclusive use.
  for (const std::wstring& name : order) {
    const UniqueFileHandle file(::CreateFileW((Root() + name).c_str(), GENERIC_READ, 0, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_TRUE(file) << ::testing::PrintToString(name);
  }
}

TEST_F(ScanTabTest, ADroppedFolderFillsTheFolderFieldAndADroppedFileIsIgnored) {
  const std::wstring file = files_.Write(L"f.txt", "abc");
  const std::wstring folder = files_.MakeFolder(L"drop here");
  form_->PageControl1.SetActivePageIndex(3);
  ASSERT_EQ(form_->PageControl1.ActivePage(), &form_->TabSheet5);
  Drop({file});
  EXPECT_EQ(Scan().edFolder.Text(), L"");
  EXPECT_EQ(FilePath1, L"");
  Drop({folder});
  EXPECT_EQ(Scan().edFolder.Text(), folder);
  EXPECT_EQ(FilePath1, folder);
  // Two at once: neither.
  Drop({files_.MakeFolder(L"other"), folder});
  EXPECT_EQ(Scan().edFolder.Text(), folder);
}

TEST_F(ScanTabTest, TheFolderButtonPutsThePickedFolderInTheField) {
  std::wstring asked;
  ui::ReplaceSelectFolderDialog([&](std::wstring& path, const std::wstring& title) {
    asked = title;
    path = L"C:\\Picked";
    return true;
  });
  Click(Scan().Button10);
  EXPECT_EQ(asked, L"Select folder");
  EXPECT_EQ(Scan().edFolder.Text(), L"C:\\Picked");
  ui::ReplaceSelectFolderDialog([](std::wstring&, const std::wstring&) { return false; });
  Click(Scan().Button10);
  EXPECT_EQ(Scan().edFolder.Text(), L"C:\\Picked");
}

TEST_F(ScanTabTest, TheTabStartsIdleWithItsDefaults) {
  EXPECT_EQ(Scan().edFolder.Text(), L"");
  EXPECT_EQ(Scan().edFileMask.Text(), L"*.pdf");
  EXPECT_EQ(Scan().Memo1.Text(), L"");
  EXPECT_TRUE(Scan().Button8.Enabled());
  EXPECT_TRUE(Scan().Button8.Font().Bold);
  EXPECT_FALSE(Scan().Button14.Enabled());
  EXPECT_TRUE(Scan().Button11.Enabled());
  EXPECT_TRUE(Scan().Button12.Enabled());
}

}  // namespace
}  // namespace korvane::testing
