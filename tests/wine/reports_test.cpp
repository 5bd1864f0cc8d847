// The reports of the three tabs and the clipboard copies, from the real
// main window: the exact bytes of each file, what the save dialog is given,
// the real save dialog taking a new name, and a clipboard held elsewhere.
#include <gtest/gtest.h>
#include <windows.h>
// Needs <windows.h> first.
#include <commdlg.h>
#include <dlgs.h>
#include <shlobj.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/CheckRunner.h"
#include "ops/ClipboardText.h"
#include "ops/ReportExport.h"
#include "ops/ReportFile.h"
#include "ops/SelectFileDialog.h"
#include "tests/wine/box_watcher.h"
#include "tests/wine/check_test_support.h"
#include "tests/wine/folder_names.h"
#include "tests/wine/scan_tab_fixture.h"
#include "win32/StringConv.h"
#include "win32/WholeFile.h"

namespace korvane::testing {
namespace {

const std::wstring kAbcMD5 = L"900150983CD24FB0D6963F7D28E17F72";

std::string FileBytes(const std::wstring& path) {
  const UniqueFileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return "<missing>";
  std::string bytes(1 << 16, '\0');
  DWORD read = 0;
  ::ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  bytes.resize(read);
  return bytes;
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// What the save dialog was given, and the path it answers with.
struct SaveSeam {
  // `type`: the file type the user picks (from 1), none to keep the one shown.
  explicit SaveSeam(std::wstring answer, DWORD type = 0) : Answer(std::move(answer)) {
    ui::ReplaceSaveDialog([this, type](ui::SaveDialog& dialog) {
      ++Shown;
      Given = dialog;
      if (Answer.empty()) return false;
      dialog.FileName = Answer;
      if (type != 0) dialog.FilterIndex = type;
      return true;
    });
  }
  ~SaveSeam() { ui::ReplaceSaveDialog({}); }
  std::wstring Answer;
  int Shown = 0;
  ui::SaveDialog Given;
};

class ReportsTest : public ScanTabTest {
 protected:
  const ClipboardTestLock clipboard_;

  // The File Checksum tab after hashing "abc" in setup.exe with the
  // algorithms chosen.
  void HashSetupExe(const AlgorithmSet& chosen) {
    const std::wstring file = files_.Write(L"setup.exe", "abc");
    Choose(chosen);
    Tab().Edit1.SetText(file);
    Click(Tab().Button13);
    ASSERT_EQ(Tab().edCalculateFileSize.Text(), L"3 bytes (3 bytes)");
  }
};

TEST_F(ReportsTest, FileReportHasTheCheckedLinesAndTheDialogItsSettings) {
  HashSetupExe({true, false, true, false, false});
  SaveSeam seam(files_.Path() + L"\\file.log");
  Click(Tab().Button15);
  ASSERT_EQ(seam.Shown, 1);
  EXPECT_EQ(seam.Given.Title, L"Save file as...");
  EXPECT_EQ(seam.Given.Filter, L"Log File (*.log)|*.log");
  EXPECT_EQ(seam.Given.DefaultExt, L"log");
  EXPECT_EQ(seam.Given.FileName, L"setup.exe_File_Checksum");
  EXPECT_EQ(seam.Given.InitialDir, GetSpecialFolderPath(CSIDL_DESKTOPDIRECTORY));
  EXPECT_FALSE(seam.Given.InitialDir.empty());
  EXPECT_EQ(seam.Given.InitialDir.back(), L'\\');
  // A new name is taken and an existing file replaced without a question.
  EXPECT_EQ(seam.Given.Options & (OFN_FILEMUSTEXIST | OFN_OVERWRITEPROMPT), 0u);
  EXPECT_EQ(FileBytes(files_.Path() + L"\\file.log"),
            "File: setup.exe\r\nFile size: 3 bytes (3 bytes)\r\nMD5 checksum: " + Narrow(kAbcMD5) +
                "\r\nSHA256 checksum: "
                "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD\r\n");

  // Checked after the hash: the line comes, with what the field holds.
  Click(Tab().cbSHA512);
  Click(Tab().Button18);
  EXPECT_EQ(ReadClipboardText(form_->Handle()),
            L"File: setup.exe\r\nFile size: 3 bytes (3 bytes)\r\nMD5 checksum: " + kAbcMD5 +
                L"\r\nSHA256 checksum: "
                L"BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD\r\n"
                L"SHA512 checksum: \r\n");
}

// Whatever else sets the process-wide current file after the run (a drop on
// another tab, a run there, a cancelled Browse), the report and the copy
// name the file whose digests they show.
TEST_F(ReportsTest, FileReportNamesTheFileOfTheRunWhateverChangesTheCurrentFileAfterIt) {
  HashSetupExe({true, false, false, false, false});
  const std::wstring other = files_.Write(L"other.bin", "xyz");
  const std::wstring expected =
      L"File: setup.exe\r\nFile size: 3 bytes (3 bytes)\r\nMD5 checksum: " + kAbcMD5 + L"\r\n";
  const struct {
    const char* Name;
    std::function<void()> Change;
  } changes[] = {
      {"a drop on the Verify Checksum tab",
       [&] {
         form_->PageControl1.SetActivePageIndex(1);
         Drop({other});
         ASSERT_EQ(form_->VerifyChecksum.LabeledEdit13.Text(), other);
         form_->PageControl1.SetActivePageIndex(0);
       }},
      {"a run of the Compare Files tab",
       [&] {
         form_->CompareFiles.LabeledEdit11.SetText(other);
         form_->CompareFiles.LabeledEdit12.SetText(other);
         Click(form_->CompareFiles.Button6);
       }},
      {"a cancelled Browse of the tab itself",
       [&] {
         ReplaceSelectFileDialog([](std::wstring&, const std::wstring&) { return false; });
         Click(Tab().Button1);
         ReplaceSelectFileDialog({});
       }},
  };
  for (const auto& c : changes) {
    c.Change();
    ASSERT_EQ(Tab().edGenerateMD5FileChecksum.Text(), kAbcMD5) << c.Name;
    const std::wstring log = files_.Path() + L"\\after.log";
    SaveSeam seam(log);
    Click(Tab().Button15);
    EXPECT_EQ(FileBytes(log), Narrow(expected)) << c.Name;
    EXPECT_EQ(seam.Given.FileName, L"setup.exe_File_Checksum") << c.Name;
    Click(Tab().Button18);
    EXPECT_EQ(ReadClipboardText(form_->Handle()), expected) << c.Name;
  }
}

TEST_F(ReportsTest, NothingIsDoneBeforeAResultIsShown) {
  SaveSeam seam(files_.Path() + L"\\never.log");
  const std::wstring before = L"left alone";
  ASSERT_TRUE(SetClipboardText(&before));
  Click(Tab().Button15);
  Click(Tab().Button18);
  Click(form_->StringHash.Button2);
  Click(form_->StringHash.Button17);
  EXPECT_EQ(seam.Shown, 0);
  EXPECT_EQ(ReadClipboardText(form_->Handle()), before);
  EXPECT_EQ(FileBytes(files_.Path() + L"\\never.log"), "<missing>");
}

TEST_F(ReportsTest, StringReportTakesTheFieldAsItStandsAndTheClipboardItsOwnLabels) {
  TStringHashTab& s = form_->StringHash;
  s.Edit2.SetText(L"abc");
  Click(s.Button4);
  s.Edit2.SetText(L"xyz \x0100\x221E");
  SaveSeam seam(files_.Path() + L"\\string.log");
  Click(s.Button2);
  ASSERT_EQ(seam.Shown, 1);
  EXPECT_EQ(seam.Given.FileName, L"String_Hash");
  const std::string digests[] = {Narrow(kAbcMD5), "A9993E364706816ABA3E25717850C26C9CD0D89D",
                                 "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD",
                                 "CB00753F45A35E8BB5A03D699AC65007272C32AB0EDED1631A8B605A43FF5BED8"
                                 "086072BA1E7CC2358BAECA134C825"
                                 "A7",
                                 "DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A2"
                                 "192992A274FC1A836BA3C23A3FEEB"
                                 "BD454D4423643CE80E2A9AC94FA54CA49F"};
  // Best fit in the file: the macron A as A, infinity as 8.
  EXPECT_EQ(FileBytes(files_.Path() + L"\\string.log"),
            "String: xyz A8\r\nString length: 3 characters\r\nMD5 checksum: " + digests[0] +
                "\r\nSHA1 checksum: " + digests[1] + "\r\nSHA256 checksum: " + digests[2] +
                "\r\nSHA384 checksum: " + digests[3] + "\r\nSHA512 checksum: " + digests[4] +
                "\r\n");
  // Unchanged on the clipboard.
  Click(s.Button17);
  const auto wide = [](const std::string& t) { return std::wstring(t.begin(), t.end()); };
  EXPECT_EQ(ReadClipboardText(form_->Handle()),
            L"String: xyz \x0100\x221E\r\nString length: 3 characters\r\nMD5 checksum value: " +
                wide(digests[0]) + L"\r\nSHA1 checksum value: " + wide(digests[1]) +
                L"\r\nSHA256 checksum value: " + wide(digests[2]) + L"\r\nSHA384 checksum value: " +
                wide(digests[3]) + L"\r\nSHA512 checksum value: " + wide(digests[4]) + L"\r\n");
}

TEST_F(ReportsTest, FolderReportIsTheOutputAreaAsItStands) {
  // Before any scan: the error box, no dialog.
  SaveSeam seam(files_.Path() + L"\\folder.log");
  const SeenBox box = WatchBoxes([&] { Click(Scan().Button12); });
  ASSERT_TRUE(box.Found);
  EXPECT_EQ(box.Texts, std::vector<std::wstring>{L"Textarea is empty."});
  EXPECT_EQ(seam.Shown, 0);
  Scan().Memo1.SetText(L" \r\n\t");
  EXPECT_TRUE(WatchBoxes([&] { Click(Scan().Button12); }).Found);
  EXPECT_EQ(seam.Shown, 0);

  // After a scan that found nothing.
  RunScan(files_.Path(), L"*.none");
  Click(Scan().Button12);
  ASSERT_EQ(seam.Shown, 1);
  EXPECT_EQ(seam.Given.FileName, L"Folder_Hash_Report");
  EXPECT_EQ(FileBytes(seam.Answer), "0 Files.\r\n");

  // A second report to the same name replaces the first; what the user typed
  // is saved too, a name outside the code page in its best fit.
  files_.Write(L"\x0100.txt", "abc");
  Filters().LabeledEdit17.SetText(L"%FILENAME%|%MD5%");
  RunScan(files_.Path(), L"*.txt");
  Scan().Memo1.AppendLine(L"typed");
  Click(Scan().Button12);
  EXPECT_EQ(FileBytes(seam.Answer), "A.txt|" + Narrow(kAbcMD5) + "\r\n\r\n1 Files.\r\ntyped");
}

TEST_F(ReportsTest, ChecksumFilesOfEachKindTheLastScanComputed) {
  const std::string sha256 = "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD";
  files_.Write(L"b.txt", "abc");
  files_.Write(L"empty.txt", "");
  files_.Write(L"held.txt", "abc");
  files_.MakeFolder(L"sub dir");
  files_.Write(L"sub dir\\c \x00E9.txt", "abc");
  Filters().LabeledEdit17.SetText(L"%PATH%%FILENAME%|%SHA256%");
  if (!Filters().CheckBox2.Checked()) Click(Filters().CheckBox2);
  std::vector<std::wstring> lines;
  {
    // Held open for writing: its digests cannot be read.
    const UniqueFileHandle writer(::CreateFileW((files_.Path() + L"\\held.txt").c_str(),
                                                GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                                OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(writer);
    lines = RunScan(files_.Path(), L"*.txt");
  }
  ASSERT_EQ(lines.size(), 6u);  // four files, an empty line, the summary
  // The lines' order is the scan's, and the checksum file's.
  std::string expected;
  for (size_t i = 0; i < 4; ++i) {
    const std::wstring path = lines[i].substr(0, lines[i].find(L'|'));
    std::wstring relative = path.substr(files_.Path().size() + 1);
    std::replace(relative.begin(), relative.end(), L'\\', L'/');
    if (relative == L"held.txt") continue;
    const std::string digest =
        relative == L"empty.txt"
            ? "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"
            : sha256;
    expected += digest + " *" + WideToUtf8(relative) + "\n";
  }

  SaveSeam seam(files_.Path() + L"\\sums", 3);
  // The file held open had no digest: the box says it was left out.
  const SeenBox box = WatchBoxes([&] { Click(Scan().Button12); });
  ASSERT_EQ(seam.Shown, 1);
  ASSERT_TRUE(box.Found);
  EXPECT_EQ(box.Texts, std::vector<std::wstring>{L"1 files could not be read and were left out "
                                                 L"of " +
                                                 files_.Path() + L"\\sums.sha256: held.txt"});
  // The dialog starts where the report's always did.
  EXPECT_EQ(seam.Given.InitialDir, GetSpecialFolderPath(CSIDL_DESKTOPDIRECTORY));
  EXPECT_EQ(seam.Given.FileName, L"Folder_Hash_Report");
  EXPECT_EQ(seam.Given.Filter,
            L"Log File (*.log)|*.log|MD5 checksums (*.md5)|*.md5|"
            L"SHA-256 checksums (*.sha256)|*.sha256");
  EXPECT_EQ(seam.Given.FilterIndex, 1u);
  EXPECT_EQ(seam.Given.DefaultExt, L"log");
  EXPECT_EQ(FileBytes(files_.Path() + L"\\sums.sha256"), expected);
  EXPECT_NE(expected.find("sub dir/c \xC3\xA9.txt\n"), std::string::npos);
  EXPECT_EQ(FileBytes(files_.Path() + L"\\sums"), "<missing>");

  // The log file type still writes the output area.
  SaveSeam log(files_.Path() + L"\\folder.log", 1);
  Click(Scan().Button12);
  EXPECT_EQ(FileBytes(log.Answer).substr(0, 8), Narrow(lines[0].substr(0, 8)));
}

// Wherever a scan's checksum file is saved, every name in it leads to its
// file from there: in the scanned folder, in its parent, in a folder at the
// root of the drive, and each is checked all OK by the engine's check. Files left out are counted
// and a few named.
TEST_F(ReportsTest, ChecksumFileSavedAnywhereChecksAllOk) {
  const std::wstring scanned = files_.MakeFolder(L"scanned");
  files_.MakeFolder(L"scanned\\sub");
  const std::vector<std::wstring> names = {L"a.txt", L"sub\\b \x00E9.txt", L"sub\\c.txt"};
  for (const std::wstring& name : names) files_.Write(L"scanned\\" + name, "abc");
  Filters().LabeledEdit17.SetText(L"%PATH%%FILENAME%|%SHA256%");
  if (!Filters().CheckBox2.Checked()) Click(Filters().CheckBox2);
  RunScan(scanned, L"*.txt");
  // A folder of its own at the root of the drive: from there the names climb
  // to the scanned folder.
  const TempFolder elsewhere(L"C:\\");
  ASSERT_FALSE(elsewhere.Path().empty());
  const struct {
    const char* Where;
    std::wstring Path;
  } places[] = {
      {"in the scanned folder", scanned + L"\\list.sha256"},
      {"in its parent", files_.Path() + L"\\list.sha256"},
      {"elsewhere on the drive", elsewhere.Path() + L"\\list.sha256"},
  };
  for (const auto& place : places) {
    SCOPED_TRACE(place.Where);
    SaveSeam seam(place.Path, 3);  // SHA-256, after the log and MD5
    EXPECT_FALSE(WatchBoxes([&] { Click(Scan().Button12); }).Found);
    ASSERT_EQ(seam.Shown, 1);
    TCheckRunner runner(TCheckListJob{place.Path, std::nullopt, false}, TCheckOptions{});
    ASSERT_TRUE(runner.Start());
    std::vector<TCheckOutcome> outcomes;
    size_t rows = 0;
    const ULONGLONG start = ::GetTickCount64();
    for (bool finished = false; !finished && ::GetTickCount64() - start < 60000;) {
      finished = runner.Finished();
      for (TCheckNews& news : runner.TakeAll()) {
        if (std::holds_alternative<TCheckRow>(news)) {
          ++rows;
        } else {
          outcomes.push_back(std::get<TCheckOutcome>(news));
        }
      }
      if (!finished) runner.Wait(5);
    }
    EXPECT_EQ(runner.End(), TCheckEnd::Complete);
    EXPECT_EQ(rows, names.size());
    ASSERT_EQ(outcomes.size(), names.size());
    for (const TCheckOutcome& outcome : outcomes) EXPECT_EQ(outcome.Result, TCheckResult::OK);
  }
  // Where the names could be relative, they are.
  EXPECT_NE(FileBytes(places[0].Path).find(" *sub/c.txt\n"), std::string::npos);
  EXPECT_NE(FileBytes(places[1].Path).find(" *scanned/sub/c.txt\n"), std::string::npos);
  EXPECT_NE(FileBytes(places[2].Path).find(" *../"), std::string::npos);
}

TEST_F(ReportsTest, ACancelledDialogWritesNothing) {
  Scan().Memo1.SetText(L"something");
  SaveSeam seam(L"");
  EXPECT_FALSE(WatchBoxes([&] { Click(Scan().Button12); }).Found);
  EXPECT_EQ(seam.Shown, 1);
}

// Fills the volume of `folder` with a file `name` until `leave` bytes of it
// are free (with 0, until a write fails for want of room). ERROR_SUCCESS, or
// the error of the step that went wrong.
DWORD FillVolume(const std::wstring& folder, const std::wstring& name, ULONGLONG leave) {
  ULARGE_INTEGER free{};
  if (!::GetDiskFreeSpaceExW((folder + L"\\").c_str(), &free, nullptr, nullptr)) {
    return ::GetLastError();
  }
  if (free.QuadPart < leave) return ERROR_INVALID_PARAMETER;
  const UniqueFileHandle file(::CreateFileW((folder + L"\\" + name).c_str(), GENERIC_WRITE, 0,
                                            nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                            nullptr));
  if (!file) return ::GetLastError();
  const std::string chunk(4096, 'f');
  ULONGLONG left = leave == 0 ? ~ULONGLONG{0} : free.QuadPart - leave;
  while (left > 0) {
    const auto size = static_cast<DWORD>(std::min<ULONGLONG>(left, chunk.size()));
    DWORD written = 0;
    if (!::WriteFile(file.get(), chunk.data(), size, &written, nullptr)) {
      const DWORD error = ::GetLastError();
      return leave == 0 && error == ERROR_DISK_FULL ? ERROR_SUCCESS : error;
    }
    if (written == 0) return ERROR_WRITE_FAULT;
    left -= written;
  }
  return ERROR_SUCCESS;
}

// Each report onto a volume too full for it: the write fails part of the way
// (the file report, smaller than a block, at its first byte), the report of
// the same name written before stays as it was, nothing else is left beside
// it, and the error box names the file and the system's reason.
TEST_F(ReportsTest, AReportThatCannotBeWrittenWholeLeavesTheOldOneAndSaysWhy) {
  wchar_t drive[8] = {};
  if (::GetEnvironmentVariableW(L"KORVANE_FULL_VOLUME", drive, 8) == 0) {
    GTEST_SKIP() << "no full volume is made on this machine";
  }
  const std::wstring folder =
      std::wstring(drive) + L"\\reports-" + std::to_wstring(::GetCurrentProcessId());
  ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr)) << ::GetLastError();
  const std::wstring target = folder + L"\\old.log";
  const std::wstring filler = folder + L"\\filler";
  struct Clean {
    std::wstring Folder, Target, Filler;
    ~Clean() {
      ::DeleteFileW(Filler.c_str());
      ::DeleteFileW(Target.c_str());
      ::RemoveDirectoryW(Folder.c_str());
    }
  } clean{folder, target, filler};
  const std::string old = "the report written before\r\n";
  ASSERT_EQ(WriteReportFile(target, std::wstring(old.begin(), old.end())), DWORD{ERROR_SUCCESS});

  const std::wstring expected =
      L"The report could not be written to " + target + L": " + SystemErrorText(ERROR_DISK_FULL);
  SaveSeam seam(target);
  const auto failsWhole = [&](const char* what, ULONGLONG leave, ui::Button& exportButton) {
    SCOPED_TRACE(what);
    ASSERT_EQ(FillVolume(folder, L"filler", leave), DWORD{ERROR_SUCCESS});
    const SeenBox box = WatchBoxes([&] { Click(exportButton); });
    ASSERT_TRUE(box.Found);
    EXPECT_EQ(box.Caption, L"Error");
    EXPECT_TRUE(box.WarningIcon);
    EXPECT_EQ(box.Texts, std::vector<std::wstring>{expected});
    EXPECT_EQ(FileBytes(target), old);
    EXPECT_EQ(NamesIn(folder), (std::vector<std::wstring>{L"filler", L"old.log"}));
    ASSERT_TRUE(::DeleteFileW(filler.c_str()));
  };

  // The folder report: 200,000 characters onto 16 KiB.
  Scan().Memo1.SetText(std::wstring(200000, L'x'));
  failsWhole("folder report", 16384, Scan().Button12);
  if (HasFatalFailure()) return;
  // The string report: a typed string of 100,000 characters onto 16 KiB.
  form_->StringHash.Edit2.SetText(std::wstring(100000, L's'));
  Click(form_->StringHash.Button4);
  ASSERT_FALSE(form_->StringHash.edStringLength.Text().empty());
  failsWhole("string report", 16384, form_->StringHash.Button2);
  if (HasFatalFailure()) return;
  // The file report: a few hundred bytes onto a volume with no block free.
  HashSetupExe({true, true, true, true, true});
  failsWhole("file report", 0, Tab().Button15);
  if (HasFatalFailure()) return;
  EXPECT_EQ(seam.Shown, 3);

  // With room again the same report replaces the old one.
  EXPECT_FALSE(WatchBoxes([&] { Click(Tab().Button15); }).Found);
  EXPECT_EQ(FileBytes(target).substr(0, 17), "File: setup.exe\r\n");
}

// Holds the clipboard open on another thread until released.
class ClipboardHolder {
 public:
  ClipboardHolder()
      : held_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        release_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        thread_(::CreateThread(nullptr, 0, &Hold, this, 0, nullptr)) {
    ::WaitForSingleObject(held_.get(), 10000);
  }
  ~ClipboardHolder() {
    ::SetEvent(release_.get());
    ::WaitForSingleObject(thread_.get(), 10000);
  }
  bool Holding() const { return holding_; }

 private:
  static DWORD WINAPI Hold(void* self) {
    auto& holder = *static_cast<ClipboardHolder*>(self);
    holder.holding_ = ::OpenClipboard(nullptr) != FALSE;
    ::SetEvent(holder.held_.get());
    ::WaitForSingleObject(holder.release_.get(), 30000);
    if (holder.holding_) ::CloseClipboard();
    return 0;
  }

  UniqueHandle held_;
  UniqueHandle release_;
  bool holding_ = false;
  UniqueHandle thread_;
};

TEST_F(ReportsTest, AClipboardHeldElsewhereIsLeftAsItWasWithoutAMessage) {
  TStringHashTab& s = form_->StringHash;
  s.Edit2.SetText(L"abc");
  Click(s.Button4);
  const std::wstring before = L"before";
  ASSERT_TRUE(SetClipboardText(&before));
  {
    const ClipboardHolder holder;
    ASSERT_TRUE(holder.Holding());
    const SeenBox box = WatchBoxes([&] { EXPECT_FALSE(PutClipboardText(form_->Handle(), L"x")); });
    EXPECT_FALSE(box.Found);
    Click(s.Button17);
  }
  EXPECT_EQ(ReadClipboardText(form_->Handle()), before);
  Click(s.Button17);
  EXPECT_NE(ReadClipboardText(form_->Handle()), before);
}

// The file name field of the system's save dialog.
HWND NameField(HWND dialog) {
  HWND field = ::GetDlgItem(dialog, cmb13);
  return field != nullptr ? field : ::GetDlgItem(dialog, edt1);
}

TEST_F(ReportsTest, TheSystemsSaveDialogTakesANewName) {
  Scan().Memo1.SetText(L"line one\r\nline two\r\n");
  const std::wstring typed = files_.Path() + L"\\brand new";
  wchar_t start[MAX_PATH] = {};
  ::GetCurrentDirectoryW(MAX_PATH, start);
  const bool found = WatchDialog(
      [&] { Click(Scan().Button12); },
      [&](HWND shown) {
        ::SendMessageW(NameField(shown), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
        ::PostMessageW(shown, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(shown, IDOK)));
      });
  ::SetCurrentDirectoryW(start);
  ASSERT_TRUE(found);
  EXPECT_EQ(FileBytes(typed + L".log"), "line one\r\nline two\r\n");
}

}  // namespace
}  // namespace korvane::testing
