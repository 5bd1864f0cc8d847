// Checksum files: every form read, every escape, every encoding, the lines
// that are skipped or bad, and the kinds told by length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ChecksumLines.h"

namespace {

using korvane::TChecksumLineKind;

const std::wstring kMd5 = L"900150983cd24fb0d6963f7d28e17f72";
const std::wstring kSha1 = L"A9993E364706816ABA3E25717850C26C9CD0D89D";
const std::wstring kSha256 = L"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
const std::wstring kSha384(96, L'c');
const std::wstring kSha512(128, L'F');

struct LineCase {
  std::wstring Line;
  TChecksumLineKind Kind;
  TDigestKind Digest;
  std::wstring Hex;
  std::wstring Name;
};

TEST(ChecksumLinesTest, ReadsEachFormAndEscape) {
  const std::vector<LineCase> cases = {
      // coreutils, text and binary mode, each kind by its length
      {kMd5 + L"  a.txt", TChecksumLineKind::Entry, TDigestKind::MD5, kMd5, L"a.txt"},
      {kSha1 + L" *dir/b c.bin", TChecksumLineKind::Entry, TDigestKind::SHA1, kSha1,
       L"dir/b c.bin"},
      {kSha256 + L" *sub\\x", TChecksumLineKind::Entry, TDigestKind::SHA256, kSha256, L"sub\\x"},
      {kSha384 + L"   lead", TChecksumLineKind::Entry, TDigestKind::SHA384, kSha384, L" lead"},
      {kSha512 + L" *C:\\abs\\f", TChecksumLineKind::Entry, TDigestKind::SHA512, kSha512,
       L"C:\\abs\\f"},
      // CRLF: the carriage return is the line's end, not the name's
      {kMd5 + L" *crlf\r", TChecksumLineKind::Entry, TDigestKind::MD5, kMd5, L"crlf"},
      // escaped names
      {L"\\" + kMd5 + L"  a\\\\b", TChecksumLineKind::Entry, TDigestKind::MD5, kMd5, L"a\\b"},
      {L"\\" + kMd5 + L" *a\\nb\\rc", TChecksumLineKind::Entry, TDigestKind::MD5, kMd5, L"a\nb\rc"},
      {L"\\" + kMd5 + L" *a\\tb", TChecksumLineKind::Bad, TDigestKind::MD5, L"", L""},
      {L"\\" + kMd5 + L" *ends\\", TChecksumLineKind::Bad, TDigestKind::MD5, L"", L""},
      // BSD tags, the name running to the last ") = "
      {L"MD5 (a.txt) = " + kMd5, TChecksumLineKind::Entry, TDigestKind::MD5, kMd5, L"a.txt"},
      {L"SHA1 (x) = y) = " + kSha1, TChecksumLineKind::Entry, TDigestKind::SHA1, kSha1, L"x) = y"},
      {L"SHA256 (b c) = " + kSha256 + L"\r", TChecksumLineKind::Entry, TDigestKind::SHA256, kSha256,
       L"b c"},
      {L"SHA384 (n) = " + kSha384, TChecksumLineKind::Entry, TDigestKind::SHA384, kSha384, L"n"},
      {L"SHA512 (n) = " + kSha512, TChecksumLineKind::Entry, TDigestKind::SHA512, kSha512, L"n"},
      {L"\\SHA256 (a\\nb) = " + kSha256, TChecksumLineKind::Entry, TDigestKind::SHA256, kSha256,
       L"a\nb"},
      // a tag whose digest is of another kind, an unknown tag
      {L"SHA256 (n) = " + kSha1, TChecksumLineKind::Bad, TDigestKind::MD5, L"", L""},
      {L"SHA224 (n) = " + std::wstring(56, L'a'), TChecksumLineKind::Bad, TDigestKind::MD5, L"",
       L""},
      // skipped
      {L"", TChecksumLineKind::Skip, TDigestKind::MD5, L"", L""},
      {L"  \t\r", TChecksumLineKind::Skip, TDigestKind::MD5, L"", L""},
      {L"# " + kMd5 + L"  a", TChecksumLineKind::Skip, TDigestKind::MD5, L"", L""},
      // bad: wrong length, not hex, one blank, no name, no mode
      {std::wstring(33, L'a') + L"  a", TChecksumLineKind::Bad, TDigestKind::MD5, L"", L""},
      {kMd5.substr(1) + L"g  a", TChecksumLineKind::Bad, TDigestKind::MD5, L"", L""},
      {kMd5 + L" a", TChecksumLineKind::Bad, TDigestKind::MD5, L"", L""},
      {kMd5 + L"  ", TChecksumLineKind::Bad, TDigestKind::MD5, L"", L""},
      {kMd5 + L"+ a", TChecksumLineKind::Bad, TDigestKind::MD5, L"", L""},
      {L"hello world", TChecksumLineKind::Bad, TDigestKind::MD5, L"", L""},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << testing::PrintToString(c.Line));
    const korvane::TChecksumLine line = korvane::ParseChecksumLine(c.Line);
    EXPECT_EQ(line.Kind, c.Kind);
    if (c.Kind != TChecksumLineKind::Entry) continue;
    EXPECT_EQ(line.Digest, c.Digest);
    EXPECT_EQ(line.Hex, c.Hex);
    EXPECT_EQ(line.Name, c.Name);
  }
}

// A stand-in for the ANSI code page that marks what it decoded.
std::wstring Latin1(std::string_view bytes) {
  std::wstring out = L"ansi:";
  for (const char b : bytes) out += static_cast<wchar_t>(static_cast<unsigned char>(b));
  return out;
}

TEST(ChecksumLinesTest, DecodesEachEncoding) {
  struct Case {
    std::string Bytes;
    std::wstring Text;
  };
  const std::vector<Case> cases = {
      {"ab\xC3\xA9\n", L"ab\u00E9\n"},  // UTF-8
      {"\xEF\xBB\xBF"
       "ab\xC3\xA9",
       L"ab\u00E9"},  // UTF-8 after its mark
      {std::string("\xFF\xFE"
                   "a\0\xE9\0\n\0",
                   8),
       L"a\u00E9\n"},                                               // UTF-16LE after its mark
      {std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), L"\U0001F600"},  // a surrogate pair
      {"ab\xE9\n", Latin1("ab\xE9\n")},                             // not UTF-8: the ANSI code page
      {"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bytes " << testing::PrintToString(c.Bytes));
    EXPECT_EQ(korvane::DecodeChecksumText(c.Bytes, &Latin1), c.Text);
  }
}

TEST(ChecksumLinesTest, ListsEntriesAndBadLinesInOrder) {
  const std::wstring text = L"# made by hand\r\n" + kMd5 + L"  one\r\n\r\nnot a line\r\n" +
                            L"SHA1 (two) = " + kSha1;  // the last line has no end
  const auto items = korvane::ParseChecksumText(text);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].LineNumber, 2u);
  EXPECT_EQ(items[0].Line.Name, L"one");
  EXPECT_EQ(items[1].LineNumber, 4u);
  EXPECT_EQ(items[1].Line.Kind, TChecksumLineKind::Bad);
  EXPECT_EQ(items[1].Text, L"not a line");
  EXPECT_EQ(items[2].LineNumber, 5u);
  EXPECT_EQ(items[2].Line.Digest, TDigestKind::SHA1);
}

TEST(ChecksumLinesTest, WritesBinaryModeLinesEscapedAsCoreutils) {
  EXPECT_EQ(korvane::ChecksumFileLine(L"AB", L"dir/x y.txt"), "AB *dir/x y.txt\n");
  EXPECT_EQ(korvane::ChecksumFileLine(L"AB", L"\u00E9"), "AB *\xC3\xA9\n");
  EXPECT_EQ(korvane::ChecksumFileLine(L"AB", L"a\\b\nc\rd"), "\\AB *a\\\\b\\nc\\rd\n");
}

TEST(ChecksumLinesTest, ExpectedDigestKindByLength) {
  struct Case {
    std::wstring Text;
    bool Valid;
    TDigestKind Kind;
  };
  const std::vector<Case> cases = {
      {kMd5, true, TDigestKind::MD5},
      {L"  " + kSha1 + L"\r\n", true, TDigestKind::SHA1},
      {kSha256, true, TDigestKind::SHA256},
      {L"\t" + kSha384 + L"\n", true, TDigestKind::SHA384},
      {kSha512, true, TDigestKind::SHA512},
      {kSha256 + L" *setup.exe\n", true, TDigestKind::SHA256},  // a pasted line
      {L"SHA512 (setup.exe) = " + kSha512, true, TDigestKind::SHA512},
      {L"", false, TDigestKind::MD5},
      {std::wstring(31, L'a'), false, TDigestKind::MD5},
      {std::wstring(33, L'a'), false, TDigestKind::MD5},
      {std::wstring(56, L'a'), false, TDigestKind::MD5},  // SHA-224's length
      {kMd5.substr(1) + L"x", false, TDigestKind::MD5},
      {kMd5.substr(0, 16) + L" " + kMd5.substr(16), false, TDigestKind::MD5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "text " << testing::PrintToString(c.Text));
    const auto expected = korvane::ParseExpectedDigest(c.Text);
    ASSERT_EQ(expected.has_value(), c.Valid);
    if (c.Valid) {
      EXPECT_EQ(expected->Kind, c.Kind);
    }
  }
}

}  // namespace
