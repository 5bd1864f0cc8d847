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
    TTemplateNeeds Expected;  // the kinds (MD5 always), SizeText
  } cases[] = {
      {std::wstring(kDefaultLineTemplate), {{true, true, false, false, false}, false}},
      {L"%PATH%%FILENAME% %SIZE% %MD5%", {{true, false, false, false, false}, false}},
      {L"%SHA256%-%SHA384%-%SHA512%", {{true, false, true, true, true}, false}},
      {L"%SHA512%", {{true, false, false, false, true}, false}},
      {L"%WSIZE%", {{true, false, false, false, false}, true}},
      // Only whole variables count.
      {L"%SHA1 SHA256% SHA384 %SHA512", {{true, false, false, false, false}, false}},
      {L"%SHA%%SHA12%%SIZE%", {{true, false, false, false, false}, false}},
      // Any letter case asks, as any letter case is replaced.
      {L"%sha1%", {{true, true, false, false, false}, false}},
      {L"%Sha256%%sHA384%", {{true, false, true, true, false}, false}},
      {L"%wsize%", {{true, false, false, false, false}, true}},
      {L"", {{true, false, false, false, false}, false}},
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
  abc.Digests = {kAbcMD5, kAbcSHA1, L"S256", L"S384", L"S512"};

  TLineFacts noDigests = abc;
  noDigests.Digests = {};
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
  TDigestResult opened;
  opened.Size = 5;
  EXPECT_EQ(ReportedFileSize(opened, 9), 5);
  TDigestResult empty;
  empty.Size = 0;
  EXPECT_EQ(ReportedFileSize(empty, 9), 0);
  EXPECT_EQ(ReportedFileSize(TDigestResult{}, 9), 9);
}

TEST(LineTemplateTest, DigestsOfTheResultEmptyForAnEmptyFile) {
  TDigestResult abc;
  abc.End = FileDigestEnd::Complete;
  abc.Size = 3;
  abc.Digests[0] = DigestFromHex(TDigestKind::MD5, kAbcMD5);
  abc.Digests[1] = DigestFromHex(TDigestKind::SHA1, kAbcSHA1);
  EXPECT_EQ(ReadLineDigests(abc), (TLineDigests{kAbcMD5, kAbcSHA1, L"", L"", L""}));

  // An empty file is complete with the digests of no bytes; its line shows
  // none, as for a file that could not be read.
  TDigestResult empty;
  empty.End = FileDigestEnd::Complete;
  empty.Size = 0;
  empty.Digests = DigestsOfNothing({true, true, true, true, true});
  EXPECT_EQ(ReadLineDigests(empty), TLineDigests{});
  EXPECT_EQ(ReadLineDigests(TDigestResult{}), TLineDigests{});
}

}  // namespace
}  // namespace korvane
