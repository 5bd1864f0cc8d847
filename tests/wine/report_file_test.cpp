// Report files: the exact bytes in the ANSI code page, no byte-order mark,
// an existing file replaced, and a file that cannot be written left alone
// with the system's reason.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ops/ReportFile.h"
#include "ops/ReportTexts.h"
#include "tests/wine/folder_names.h"
#include "tests/wine/scan_test_support.h"
#include "win32/Handles.h"
#include "win32/WholeFile.h"

namespace korvane {
namespace {

constexpr DWORD kDone = ERROR_SUCCESS;

std::string BytesOf(const std::wstring& path) {
  const UniqueFileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  std::string bytes(4096, '\0');
  DWORD read = 0;
  if (!file || !::ReadFile(file.get(), bytes.data(), 4096, &read, nullptr)) return "<unreadable>";
  bytes.resize(read);
  return bytes;
}

// These tests expect the Western code page that the test prefix has.
class ReportFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::GetACP(), 1252u); }
  testing::TempFolder dir_;
};

TEST_F(ReportFileTest, StringReportInTheCodePageWithBestFitCharacters) {
  TStringReportFields f;
  f.String = L"\x0100\x00E9\x20AC\x221E\x65E5";
  f.Length = L"5 characters";
  f.Digests = {L"M", L"S1", L"S2", L"S3", L"S5"};
  const std::wstring text = StringReportText(f);
  const std::wstring path = dir_ / L"String_Hash.log";
  ASSERT_EQ(WriteReportFile(path, text), kDone);
  EXPECT_EQ(BytesOf(path),
            "String: A\xE9\x80"
            "8?\r\nString length: 5 characters\r\nMD5 checksum: M\r\nSHA1 checksum: S1\r\n"
            "SHA256 checksum: S2\r\nSHA384 checksum: S3\r\nSHA512 checksum: S5\r\n");
  // The clipboard text keeps the characters as they are.
  EXPECT_EQ(StringClipboardText(f).substr(0, 13), L"String: \x0100\x00E9\x20AC\x221E\x65E5");
}

TEST_F(ReportFileTest, FileReportWithTwoDigestsIsFourLines) {
  TFileReportFields f;
  f.FilePath = L"C:\\Tools\\setup.exe";
  f.SizeText = L"3 bytes (3 bytes)";
  f.Checked = {true, false, true, false, false};
  f.Digests = {L"900150983CD24FB0D6963F7D28E17F72", L"",
               L"BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD", L"", L""};
  const std::wstring path = dir_ / (FileReportDefaultName(L"C:\\Tools\\setup.exe") + L".log");
  ASSERT_EQ(WriteReportFile(path, FileReportText(f)), kDone);
  EXPECT_EQ(
      BytesOf(dir_ / L"setup.exe_File_Checksum.log"),
      "File: setup.exe\r\nFile size: 3 bytes (3 bytes)\r\n"
      "MD5 checksum: 900150983CD24FB0D6963F7D28E17F72\r\n"
      "SHA256 checksum: BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD\r\n");
}

TEST_F(ReportFileTest, AnExistingFileIsReplacedWhole) {
  const std::wstring path = dir_ / L"Folder_Hash_Report.log";
  ASSERT_EQ(WriteReportFile(path, L"a much longer first report\r\nwith two lines\r\n"), kDone);
  ASSERT_EQ(WriteReportFile(path, L"0 Files.\r\n"), kDone);
  EXPECT_EQ(BytesOf(path), "0 Files.\r\n");
  ASSERT_EQ(WriteReportFile(path, L""), kDone);
  EXPECT_EQ(BytesOf(path), "");
  // Nothing but the report is left in the folder.
  EXPECT_EQ(testing::NamesIn(dir_.Path()), std::vector<std::wstring>{L"Folder_Hash_Report.log"});
}

TEST_F(ReportFileTest, AFileThatCannotBeWrittenGivesTheSystemsReasonAndLeavesNothing) {
  EXPECT_EQ(WriteReportFile(dir_ / L"no-such-folder\\r.log", L"x\r\n"),
            DWORD{ERROR_PATH_NOT_FOUND});
  // A folder of that name: the new file is written beside it and cannot take
  // its place; the folder stays and the new file goes.
  ASSERT_TRUE(dir_.MakeFolder(L"taken.log"));
  ASSERT_TRUE(dir_.MakeFile(L"taken.log\\inside.txt", "kept"));
  EXPECT_NE(WriteReportFile(dir_ / L"taken.log", L"x\r\n"), kDone);
  EXPECT_EQ(testing::NamesIn(dir_.Path()), std::vector<std::wstring>{L"taken.log"});
  EXPECT_EQ(BytesOf(dir_ / L"taken.log\\inside.txt"), "kept");
  // The system's text for a reason, without a line break at its end.
  const std::wstring reason = SystemErrorText(ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(reason.find_first_of(L"\r\n"), std::wstring::npos);
  EXPECT_EQ(SystemErrorText(0x2FFFFFFF), L"Error 805306367");
}

}  // namespace
}  // namespace korvane
