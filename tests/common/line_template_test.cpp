// The folder scan's line template: the digests a template asks for and the
// ordered, case-blind replacement of its nine variables.
#include <gtest/gtest.h>

#include <string>

#include "ops/LineDigests.h"
#include "ops/LineTemplate.h"
#include "settings/ScanSettings.h"

namespace korvane {
namespace {

const std::wstring kAbcMD5 = L"900150983CD24FB0D6963F7D28E17F72";
const std::wstring kAbcSHA1 = L"A9993E364706816ABA3E25717850C26C9CD0D89D";

TEST(LineTemplateTest, NeedsFollowTheVariablesInTheTemplate) {
  const struct {
    std::wstring Template;
    TTemplateNeeds Expected;  // SHA1, SHA256, SHA384, SHA512, SizeText
  } cases[] = {
      {std::wstring(kDefaultLineTemplate), {true, false, false, false, false}},
      {L"%PATH%%FILENAME% %SIZE% %MD5%", {false, false, false, false, false}},
      {L"%SHA256%-%SHA384%-%SHA512%", {false, true, true, true, false}},
      {L"%SHA512%", {false, false, false, true, false}},
      {L"%WSIZE%", {false, false, false, false, true}},
      // Only whole variables count.
      {L"%SHA1 SHA256% SHA384 %SHA512", {false, false, false, false, false}},
      {L"%SHA%%SHA12%%SIZE%", {false, false, false, false, false}},
      // Any letter case asks, as any letter case is replaced.
      {L"%sha1%", {true, false, false, false, false}},
      {L"%Sha256%%sHA384%", {false, true, true, false, false}},
      {L"%wsize%", {false, false, false, false, true}},
      {L"", {false, false, false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Template));
    EXPECT_EQ(TemplateNeeds(c.Template), c.Expected);
  }
}

TEST(LineTemplateTest, ExpandsEachVariableInOrder) {
  TLineFacts abc;
  abc.Folder = L"C:\\Data\\";
  abc.Name = L"a.txt";
  abc.Size = 3;
  abc.SizeText = L"3 bytes (3 bytes)";
  abc.MD5 = kAbcMD5;
  abc.SHA1 = kAbcSHA1;
  abc.SHA256 = L"S256";
  abc.SHA384 = L"S384";
  abc.SHA512 = L"S512";

  TLineFacts noDigests = abc;
  noDigests.MD5 = noDigests.SHA1 = noDigests.SHA256 = noDigests.SHA384 = noDigests.SHA512 = L"";
  noDigests.Size = 0;

  TLineFacts mdFolder = abc;
  mdFolder.Folder = L"C:\\%MD5%\\";
  TLineFacts pathName = abc;
  pathName.Name = L"%PATH%%size%.txt";
  TLineFacts emptyFolder = abc;
  emptyFolder.Folder = L"";
  TLineFacts huge = abc;
  huge.Size = 4294967296;
  TLineFacts other = abc;
  other.Name = L"\x00C5ngstr\x00F6m \x0100.txt";

  const struct {
    const char* What;
    std::wstring Template;
    const TLineFacts& Facts;
    std::wstring Expected;
  } cases[] = {
      {"the default template", std::wstring(kDefaultLineTemplate), abc,
       L"C:\\Data\\|a.txt|3|" + kAbcMD5 + L"|" + kAbcSHA1},
      {"lower-case path", L"%path%", abc, L"C:\\Data\\"},
      {"mixed case everywhere", L"%Path%%fileNAME%|%Size%|%wSize%|%md5%|%Sha1%", abc,
       L"C:\\Data\\a.txt|3|3 bytes (3 bytes)|" + kAbcMD5 + L"|" + kAbcSHA1},
      {"the three longer digests", L"%SHA256% %SHA384% %SHA512%", abc, L"S256 S384 S512"},
      {"every occurrence", L"%SIZE%%SIZE% %SIZE%", abc, L"33 3"},
      {"digests not computed are empty", L"%SIZE%|%MD5%|%SHA1%|%SHA512%|", noDigests, L"0||||"},
      {"a folder named %MD5% is replaced by a later step", L"%PATH%%FILENAME%", mdFolder,
       L"C:\\" + kAbcMD5 + L"\\a.txt"},
      {"a name holding an earlier variable keeps it", L"%FILENAME%", pathName, L"%PATH%3.txt"},
      {"a variable formed by a replacement stays", L"%PA%PATH%TH%", emptyFolder, L"%PATH%"},
      {"64-bit size", L"%SIZE%", huge, L"4294967296"},
      {"other text copied", L"100% of %X% | %", abc, L"100% of %X% | %"},
      {"%WSIZE% is not %SIZE%", L"%WSIZE%", abc, L"3 bytes (3 bytes)"},
      {"names outside Latin-1 stay", L"%FILENAME%", other, L"\x00C5ngstr\x00F6m \x0100.txt"},
      {"the empty template", L"", abc, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(ExpandLineTemplate(c.Template, c.Facts), c.Expected);
  }
}

TEST(LineTemplateTest, CaseIsFoldedForLatinLettersOnly) {
  EXPECT_EQ(ReplaceAllIgnoringCase(L"%pAtH%", L"%PATH%", L"x"), L"x");
  // A dotless i or a full-width letter is not the letter I or P.
  EXPECT_EQ(ReplaceAllIgnoringCase(L"%F\x0131LENAME%", L"%FILENAME%", L"x"), L"%F\x0131LENAME%");
  EXPECT_EQ(ReplaceAllIgnoringCase(L"%\xFF30"
                                   L"ATH%",
                                   L"%PATH%", L"x"),
            L"%\xFF30"
            L"ATH%");
  EXPECT_EQ(ReplaceAllIgnoringCase(L"abc", L"", L"x"), L"abc");
  // Left to right, without overlaps.
  EXPECT_EQ(ReplaceAllIgnoringCase(L"%%%", L"%%", L"x"), L"x%");
  EXPECT_EQ(ReplaceAllIgnoringCase(L"aAaA", L"aa", L"b"), L"bb");
}

TEST(LineTemplateTest, SizeFromTheOpenedFileElseTheEntry) {
  TFileChecksums opened;
  opened.Size = 5;
  EXPECT_EQ(ReportedFileSize(opened, 9), 5);
  TFileChecksums empty;
  empty.Size = 0;
  EXPECT_EQ(ReportedFileSize(empty, 9), 0);
  EXPECT_EQ(ReportedFileSize(TFileChecksums{}, 9), 9);
}

TEST(LineTemplateTest, DigestsReadFromTheTaggedText) {
  std::wstring tagged;
  AppendTaggedDigest(tagged, TDigestKind::MD5, kAbcMD5);
  AppendTaggedDigest(tagged, TDigestKind::SHA1, kAbcSHA1);
  const TLineDigests d = ReadLineDigests(tagged);
  EXPECT_EQ(d.MD5, kAbcMD5);
  EXPECT_EQ(d.SHA1, kAbcSHA1);
  EXPECT_EQ(d.SHA256 + d.SHA384 + d.SHA512, L"");

  const TLineDigests none = ReadLineDigests(L"");
  EXPECT_EQ(none.MD5 + none.SHA1 + none.SHA256 + none.SHA384 + none.SHA512, L"");
}

}  // namespace
}  // namespace korvane
