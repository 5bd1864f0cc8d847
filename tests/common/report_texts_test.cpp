// The texts of the file, string and folder reports and of the clipboard
// copies.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "ops/ReportTexts.h"

namespace korvane {
namespace {

const std::wstring kAbcMD5 = L"900150983CD24FB0D6963F7D28E17F72";
const std::wstring kAbcSHA1 = L"A9993E364706816ABA3E25717850C26C9CD0D89D";

TEST(ReportTextsTest, NamePartFollowsTheLastBackslashOrColon) {
  const struct {
    std::wstring Path, Name;
  } cases[] = {
      {L"C:\\Tools\\setup.exe", L"setup.exe"},
      {L"C:setup.exe", L"setup.exe"},
      {L"setup.exe", L"setup.exe"},
      {L"\\\\?\\C:\\a\\b.txt", L"b.txt"},
      {L"C:\\Tools\\", L""},
      {L"a/b.txt", L"a/b.txt"},  // a slash does not separate
      {L"", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Path));
    EXPECT_EQ(NamePart(c.Path), c.Name);
  }
  EXPECT_EQ(FileReportDefaultName(L"C:\\Tools\\setup.exe"), L"setup.exe_File_Checksum");
  EXPECT_EQ(FileReportDefaultName(L""), L"_File_Checksum");
}

TEST(ReportTextsTest, FileReportHasALinePerCheckedDigest) {
  TFileReportFields f;
  f.FilePath = L"C:\\Tools\\setup.exe";
  f.SizeText = L"35.1 KB (35,974 bytes)";
  f.Digests = {L"M", L"S1", L"S256", L"S384", L"S512"};

  f.Checked = {true, false, true, false, false};
  EXPECT_EQ(FileReportText(f),
            L"File: setup.exe\r\nFile size: 35.1 KB (35,974 bytes)\r\nMD5 checksum: M\r\n"
            L"SHA256 checksum: S256\r\n");

  f.Checked = {true, true, true, true, true};
  EXPECT_EQ(FileReportText(f),
            L"File: setup.exe\r\nFile size: 35.1 KB (35,974 bytes)\r\nMD5 checksum: M\r\n"
            L"SHA1 checksum: S1\r\nSHA256 checksum: S256\r\nSHA384 checksum: S384\r\n"
            L"SHA512 checksum: S512\r\n");

  // A box checked after the run shows the field as it stands, empty or not.
  f.Checked = {false, false, false, false, true};
  f.Digests[4] = L"";
  EXPECT_EQ(FileReportText(f),
            L"File: setup.exe\r\nFile size: 35.1 KB (35,974 bytes)\r\nSHA512 checksum: \r\n");
}

TEST(ReportTextsTest, StringReportAndClipboardDifferInTheirLabels) {
  TStringReportFields f;
  f.String = L"abc";
  f.Length = L"3 characters";
  f.Digests = {kAbcMD5, kAbcSHA1, L"S256", L"S384", L"S512"};
  EXPECT_EQ(StringReportText(f), L"String: abc\r\nString length: 3 characters\r\nMD5 checksum: " +
                                     kAbcMD5 + L"\r\nSHA1 checksum: " + kAbcSHA1 +
                                     L"\r\nSHA256 checksum: S256\r\nSHA384 checksum: S384\r\n"
                                     L"SHA512 checksum: S512\r\n");
  EXPECT_EQ(StringClipboardText(f),
            L"String: abc\r\nString length: 3 characters\r\nMD5 checksum value: " + kAbcMD5 +
                L"\r\nSHA1 checksum value: " + kAbcSHA1 +
                L"\r\nSHA256 checksum value: S256\r\nSHA384 checksum value: S384\r\n"
                L"SHA512 checksum value: S512\r\n");
}

TEST(ReportTextsTest, BlankTextIsEveryCharacterUpToTheSpace) {
  EXPECT_TRUE(IsBlankText(L""));
  EXPECT_TRUE(IsBlankText(L" \t\r\n\x01\x1F "));
  EXPECT_FALSE(IsBlankText(L"\r\n0 Files.\r\n"));
  EXPECT_FALSE(IsBlankText(L"\x00A0"));
}

TEST(ReportTextsTest, TrimmingTakesBlanksAndControlCharactersFromBothEnds) {
  const struct {
    const wchar_t* Typed;
    const wchar_t* Trimmed;
  } cases[] = {
      {L"C:\\Data", L"C:\\Data"},
      {L" \t C:\\My Data\\ \r\n", L"C:\\My Data\\"},
      {L"\x01\x1F", L""},
      {L"", L""},
      {L"\x00A0"
       L"C:\\Data\x00A0",
       L"\x00A0"
       L"C:\\Data\x00A0"},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimBlanks(c.Typed), c.Trimmed) << c.Typed;
}

TEST(ReportTextsTest, FillInPutsTheValuesInTheirPlacesOnce) {
  const std::wstring_view pattern = L"The report could not be written to %s: %s";
  EXPECT_EQ(FillIn(pattern, {L"C:\\r.log", L"Disk full."}),
            L"The report could not be written to C:\\r.log: Disk full.");
  // A value holding "%s" is not filled in again.
  EXPECT_EQ(FillIn(pattern, {L"C:\\100%s.log", L"Disk full."}),
            L"The report could not be written to C:\\100%s.log: Disk full.");
  EXPECT_EQ(FillIn(L"%s: %s", {L"a", L"b"}), L"a: b");
  // Marks beyond the values stay; values beyond the marks are dropped.
  EXPECT_EQ(FillIn(L"%s and %s", {L"one"}), L"one and %s");
  EXPECT_EQ(FillIn(L"no marks", {L"x", L"y"}), L"no marks");
  EXPECT_EQ(FillIn(L"%s%s", {L"x", L"y"}), L"xy");
  EXPECT_EQ(FillIn(L"", {L"x"}), L"");
}

}  // namespace
}  // namespace korvane

namespace {

TEST(ReportTextsTest, NameSampleShowsAFewNamesThenHowManyMore) {
  const std::vector<std::wstring> names = {L"a", L"sub\\b", L"c", L"d", L"e"};
  const std::span<const std::wstring> all(names);
  EXPECT_EQ(korvane::NameSample(all, 3, L"and %s more"), L"a, sub\\b, c and 2 more");
  EXPECT_EQ(korvane::NameSample(all.first(3), 3, L"and %s more"), L"a, sub\\b, c");
  EXPECT_EQ(korvane::NameSample(all.first(4), 3, L"und %s weitere"), L"a, sub\\b, c und 1 weitere");
  EXPECT_EQ(korvane::NameSample(all.first(1), 3, L"and %s more"), L"a");
  EXPECT_EQ(korvane::NameSample({}, 3, L"and %s more"), L"");
}

}  // namespace
