// What users paste as the expected digest and as the file: every form of a
// digest, labels, checksum lines, blocks with and without the chosen file's
// name, and the texts that must not be guessed at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/PastedDigest.h"

namespace {

using korvane::TPastedOutcome;
using korvane::UnderstandPastedDigest;

const std::wstring kMd5 = L"d41d8cd98f00b204e9800998ecf8427e";
const std::wstring kSha1 = L"DA39A3EE5E6B4B0D3255BFEF95601890AFD80709";
const std::wstring kSha256 = L"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
const std::wstring kSha512 =
    L"cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
    L"47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e";
const std::wstring kOther256 = L"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

// `hex` in groups of `width` digits joined by `mark`.
std::wstring Grouped(const std::wstring& hex, size_t width, const std::wstring& mark) {
  std::wstring out;
  for (size_t at = 0; at < hex.size(); at += width) {
    if (at > 0) out += mark;
    out += hex.substr(at, width);
  }
  return out;
}

struct TFound {
  const char* What;
  std::wstring Text;
  std::wstring Chosen;
  std::wstring Hex;   // the digits wanted
  TDigestSet Kinds;   // the candidates wanted
  size_t Line;        // the line the digest comes from
  std::wstring Name;  // the name that line gives
};

TDigestSet Only(TDigestKind kind) { return OnlyDigestKind(kind); }

TEST(PastedDigest, EveryFormGivesItsDigest) {
  const std::wstring chosen = L"C:\\Downloads\\debian-12.iso";
  const std::vector<TFound> rows = {
      {"bare", kSha256, chosen, kSha256, Only(TDigestKind::SHA256), 1, L""},
      {"blanks and line ends around", L"\r\n\t " + kMd5 + L" \r\n", chosen, kMd5,
       Only(TDigestKind::MD5), 2, L""},
      {"groups of four, blanks", Grouped(kSha256, 4, L" "), chosen, kSha256,
       Only(TDigestKind::SHA256), 1, L""},
      {"groups of eight, tabs", Grouped(kSha1, 8, L"\t"), chosen, kSha1, Only(TDigestKind::SHA1), 1,
       L""},
      {"pairs, colons", Grouped(kSha1, 2, L":"), chosen, kSha1, Only(TDigestKind::SHA1), 1, L""},
      {"groups, dashes", Grouped(kSha256, 4, L"-"), chosen, kSha256, Only(TDigestKind::SHA256), 1,
       L""},
      {"groups, no-break spaces from a page", Grouped(kMd5, 4, L"\u00a0"), chosen, kMd5,
       Only(TDigestKind::MD5), 1, L""},
      {"last group shorter",
       kSha1.substr(0, 16) + L" " + kSha1.substr(16, 16) + L" " + kSha1.substr(32), chosen, kSha1,
       Only(TDigestKind::SHA1), 1, L""},
      {"wrapped over lines", kSha512.substr(0, 76) + L"\r\n" + kSha512.substr(76), chosen, kSha512,
       Only(TDigestKind::SHA512), 1, L""},
      {"wrapped, grouped",
       Grouped(kSha256.substr(0, 48), 4, L" ") + L"\n" + Grouped(kSha256.substr(48), 4, L" "),
       chosen, kSha256, Only(TDigestKind::SHA256), 1, L""},
      {"label SHA256:", L"SHA256: " + kSha256, chosen, kSha256, Only(TDigestKind::SHA256), 1, L""},
      {"label SHA-256 checksum:", L"SHA-256 checksum: " + kSha256, chosen, kSha256,
       Only(TDigestKind::SHA256), 1, L""},
      {"label sha256 =", L"sha256 = " + kSha256, chosen, kSha256, Only(TDigestKind::SHA256), 1,
       L""},
      {"label, no mark", L"sha1 " + kSha1, chosen, kSha1, Only(TDigestKind::SHA1), 1, L""},
      {"label on its own line", L"SHA-512:\n" + kSha512, chosen, kSha512, Only(TDigestKind::SHA512),
       1, L""},
      {"label, grouped in colons", L"MD5: " + Grouped(kMd5, 2, L":"), chosen, kMd5,
       Only(TDigestKind::MD5), 1, L""},
      {"the label joins lines that are each a digest",
       L"SHA512:\n" + kSha512.substr(0, 64) + L"\n" + kSha512.substr(64), chosen, kSha512,
       Only(TDigestKind::SHA512), 1, L""},
      {"a label without a kind", L"Checksum: " + kSha1, chosen, kSha1, Only(TDigestKind::SHA1), 1,
       L""},
      {"a label in another language", L"Pr\u00fcfsumme (SHA-256): " + kSha256, chosen, kSha256,
       Only(TDigestKind::SHA256), 1, L""},
      // The program's own Clipboard buttons write fixed English labels.
      {"File Checksum's clipboard line", L"SHA256 checksum: " + kSha256, chosen, kSha256,
       Only(TDigestKind::SHA256), 1, L""},
      {"String Hash's clipboard line", L"SHA1 checksum value: " + kSha1, chosen, kSha1,
       Only(TDigestKind::SHA1), 1, L""},
      {"coreutils line", kSha256 + L"  debian-12.iso", chosen, kSha256, Only(TDigestKind::SHA256),
       1, L"debian-12.iso"},
      {"coreutils binary mode", kMd5 + L" *debian-12.iso", chosen, kMd5, Only(TDigestKind::MD5), 1,
       L"debian-12.iso"},
      {"a single line naming another file is still its digest", kMd5 + L"  other.iso", chosen, kMd5,
       Only(TDigestKind::MD5), 1, L"other.iso"},
      {"standard input names nothing", kSha1 + L"  -", chosen, kSha1, Only(TDigestKind::SHA1), 1,
       L""},
      {"BSD tag", L"SHA256 (debian-12.iso) = " + kSha256, chosen, kSha256,
       Only(TDigestKind::SHA256), 1, L"debian-12.iso"},
      {"OpenSSL's tag", L"SHA2-256(debian-12.iso)= " + kSha256, chosen, kSha256,
       Only(TDigestKind::SHA256), 1, L"debian-12.iso"},
  };
  for (const TFound& row : rows) {
    SCOPED_TRACE(row.What);
    const korvane::TPastedDigest got = UnderstandPastedDigest(row.Text, row.Chosen);
    ASSERT_EQ(got.Outcome, TPastedOutcome::Digest);
    EXPECT_EQ(got.Hex, row.Hex);
    EXPECT_EQ(got.Candidates, row.Kinds);
    if (DigestKindCount(row.Kinds) == 1) {
      EXPECT_TRUE(got.Candidates[DigestKindIndex(got.Kind)]);
    }
    EXPECT_EQ(got.LineNumber, row.Line);
    EXPECT_EQ(got.Name, row.Name);
    EXPECT_TRUE(got.Names.empty());
  }
}

// A download page's list: a heading and four files, the chosen file's line
// the fourth of the five.
const std::wstring kPageList =
    L"SHA256 checksums for the files of this release:\r\n"
    L"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad  "
    L"debian-12-netinst.iso\r\n"
    L"248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1  "
    L"debian-12-DVD-1.iso\r\n"
    L"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855 "
    L"*isos/Debian-12-Live.ISO\r\n"
    L"cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0  "
    L"SHA256SUMS.sign\r\n";

TEST(PastedDigest, ABlockGivesTheLineNamingTheChosenFile) {
  struct TRow {
    const char* What;
    std::wstring Text;
    std::wstring Chosen;
    std::wstring Hex;
    TDigestSet Kinds;
    size_t Line;
    std::wstring Name;
  };
  const std::vector<TRow> rows = {
      {"by name, whatever the folder and the letter case", kPageList,
       L"D:\\Downloads\\debian-12-live.iso", kSha256, Only(TDigestKind::SHA256), 4,
       L"isos/Debian-12-Live.ISO"},
      {"a name alone", kPageList, L"debian-12-DVD-1.iso",
       L"248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1",
       Only(TDigestKind::SHA256), 3, L"debian-12-DVD-1.iso"},
      {"BSD tags of several kinds",
       L"MD5 (a.bin) = " + kMd5 + L"\nSHA1 (b.bin) = " + kSha1 + L"\nSHA512 (c.bin) = " + kSha512 +
           L"\n",
       L"b.bin", kSha1, Only(TDigestKind::SHA1), 2, L"b.bin"},
      {"a name in Cyrillic, another letter case",
       kMd5 + L"  \u041e\u0431\u0440\u0430\u0437.iso\n" + kSha1 + L"  x.iso\n",
       L"C:\\\u043e\u0431\u0440\u0430\u0437.ISO", kMd5, Only(TDigestKind::MD5), 1,
       L"\u041e\u0431\u0440\u0430\u0437.iso"},
      {"the program's own file report",
       L"File: debian-12.iso\r\nFile size: 1.00 KB (1,024 "
       L"bytes)\r\nMD5 checksum: " +
           kMd5 + L"\r\nSHA1 checksum: " + kSha1 + L"\r\n",
       L"C:\\x\\debian-12.iso", kSha1, Only(TDigestKind::SHA1), 4, L"debian-12.iso"},
      {"one file's digests of three kinds, unnamed: the strongest",
       L"MD5: " + kMd5 + L"\nSHA-1: " + kSha1 + L"\nSHA-256: " + kSha256 + L"\n", L"x.iso", kSha256,
       Only(TDigestKind::SHA256), 3, L""},
      {"the String Hash clipboard text",
       L"String: abc\r\nString length: 3 characters\r\nMD5 "
       L"checksum value: " +
           kMd5 + L"\r\nSHA512 checksum value: " + kSha512,
       L"", kSha512, Only(TDigestKind::SHA512), 4, L""},
      {"one digest among other words",
       L"Download debian-12.iso (650 MB)\nVerify it with:\n" + kSha256 + L"\n", L"debian-12.iso",
       kSha256, Only(TDigestKind::SHA256), 3, L""},
      {"the same digest twice", kSha1 + L"\n" + kSha1, L"", kSha1, Only(TDigestKind::SHA1), 1, L""},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.What);
    const korvane::TPastedDigest got = UnderstandPastedDigest(row.Text, row.Chosen);
    ASSERT_EQ(got.Outcome, TPastedOutcome::Digest);
    EXPECT_EQ(got.Hex, row.Hex);
    EXPECT_EQ(got.Candidates, row.Kinds);
    EXPECT_EQ(got.LineNumber, row.Line);
    EXPECT_EQ(got.Name, row.Name);
  }
}

TEST(PastedDigest, ABlockNamingOtherFilesTellsItsNames) {
  const korvane::TPastedDigest got = UnderstandPastedDigest(kPageList, L"C:\\x\\debian-11.iso");
  ASSERT_EQ(got.Outcome, TPastedOutcome::OtherNames);
  EXPECT_TRUE(got.Hex.empty());
  EXPECT_EQ(got.Names, (std::vector<std::wstring>{L"debian-12-netinst.iso", L"debian-12-DVD-1.iso",
                                                  L"isos/Debian-12-Live.ISO", L"SHA256SUMS.sign"}));

  // No file chosen yet: the names are told too.
  EXPECT_EQ(UnderstandPastedDigest(kPageList, L"").Outcome, TPastedOutcome::OtherNames);

  // Each name once; the program's report names its file too.
  const korvane::TPastedDigest twice =
      UnderstandPastedDigest(L"MD5 (a.bin) = " + kMd5 + L"\nSHA1 (a.bin) = " + kSha1 +
                                 L"\nFile: b.bin\nMD5 checksum: " + kMd5 + L"\n",
                             L"c.bin");
  ASSERT_EQ(twice.Outcome, TPastedOutcome::OtherNames);
  EXPECT_EQ(twice.Names, (std::vector<std::wstring>{L"a.bin", L"b.bin"}));
}

TEST(PastedDigest, NothingIsGuessed) {
  struct TRow {
    const char* What;
    std::wstring Text;
  };
  const std::vector<TRow> rows = {
      {"empty", L""},
      {"blanks and line ends", L" \r\n\t\n"},
      {"a digit short", kSha256.substr(1)},
      {"a digit too many", kMd5 + L"0"},
      {"not hex", L"g" + kMd5.substr(1)},
      {"a word", L"checksum"},
      {"a label alone", L"SHA256:"},
      {"a label of another kind", L"SHA1: " + kSha256},
      {"the tag of another kind", L"MD5 (x.iso) = " + kSha1},
      {"two marks between groups", Grouped(kMd5, 4, L"--")},
      {"a mark at the end", kMd5 + L"-"},
      {"uneven groups", kMd5.substr(0, 4) + L" " + kMd5.substr(4, 8) + L" " + kMd5.substr(12)},
      {"groups wider than sixteen digits", kSha256.substr(0, 32) + L"-" + kSha256.substr(32)},
      {"two digits of one length on lines of their own: a list, not one",
       kSha256 + L"\n" + kOther256},
      {"a label that the joined lines do not fit", L"SHA256:\n" + kSha256 + L"\n" + kOther256},
      {"two different digests, no names", L"SHA-256: " + kSha256 + L"\nSHA-256: " + kOther256},
      {"a path", L"C:\\Downloads\\debian-12.iso"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.What);
    const korvane::TPastedDigest got = UnderstandPastedDigest(row.Text, L"x.iso");
    EXPECT_EQ(got.Outcome, TPastedOutcome::NoDigest);
    EXPECT_TRUE(got.Hex.empty());
    EXPECT_TRUE(got.Names.empty());
  }
}

TEST(PastedDigest, TheChosenFilesLinesDecideOverOthers) {
  // Two kinds for the chosen file: the stronger; the other files' lines and
  // unnamed digests are not taken.
  const std::wstring text = kMd5 + L"  x.iso\n" + kOther256 + L"  y.iso\nSHA256 (x.iso) = " +
                            kSha256 + L"\n" + kSha512 + L"\n";
  const korvane::TPastedDigest got = UnderstandPastedDigest(text, L"X.ISO");
  ASSERT_EQ(got.Outcome, TPastedOutcome::Digest);
  EXPECT_EQ(got.Hex, kSha256);
  EXPECT_EQ(got.LineNumber, 3u);

  // Two different digests of one kind for the chosen file: none.
  EXPECT_EQ(
      UnderstandPastedDigest(kMd5 + L"  x.iso\n" + std::wstring(32, L'a') + L"  x.iso\n", L"x.iso")
          .Outcome,
      TPastedOutcome::NoDigest);
}

TEST(PastedDigest, PastedPaths) {
  struct TRow {
    std::wstring Text;
    std::wstring Path;
  };
  const std::vector<TRow> rows = {
      {L"C:\\x y.iso", L"C:\\x y.iso"},
      {L"  C:\\x y.iso\r\n", L"C:\\x y.iso"},
      {L"\"C:\\Users\\me\\Downloads\\x y.iso\"", L"C:\\Users\\me\\Downloads\\x y.iso"},
      {L" \"C:\\x.iso\"\r\n", L"C:\\x.iso"},
      {L"file:///C:/x%20y.iso", L"C:\\x y.iso"},
      {L"FILE:///c:/Dir/%E2%82%AC%C3%A9.txt", L"c:\\Dir\\\u20ac\u00e9.txt"},
      {L"file:///C:/\u00e9t\u00e9%2520.iso", L"C:\\\u00e9t\u00e9%20.iso"},
      {L"file://localhost/D:/a/b.bin", L"D:\\a\\b.bin"},
      {L"file:/C:/a.bin", L"C:\\a.bin"},
      {L"file://server/share/dir/a%23b.bin", L"\\\\server\\share\\dir\\a#b.bin"},
      // Bytes that are no UTF-8 are not made up: the text stays as it was.
      {L"file:///C:/%FF.bin", L"file:///C:/%FF.bin"},
      // A lone '%' or one without two hex digits is kept.
      {L"file:///C:/100%.bin", L"C:\\100%.bin"},
      {L"\"", L"\""},
      {L"", L""},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "row " << (&row - rows.data()));
    EXPECT_EQ(korvane::UnderstandPastedPath(row.Text), row.Path);
  }
}

}  // namespace
