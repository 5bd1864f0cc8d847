// Checksum files: every form read, every escape, every encoding, the lines
// that are skipped or bad, and the kinds told by length.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ChecksumLines.h"
#include "engine/ChecksumReader.h"
#include "tests/common/checksum_formats.h"
#include "tests/common/chunked_source.h"
#include "win32/StringConv.h"

namespace {

using korvane::TChecksumLineKind;

const std::wstring kMd5 = L"900150983cd24fb0d6963f7d28e17f72";
const std::wstring kSha1 = L"A9993E364706816ABA3E25717850C26C9CD0D89D";
const std::wstring kSha256 = L"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
const std::wstring kSha384(96, L'c');
const std::wstring kSha512(128, L'F');

// Joins lines into a file's text, each ended by a line feed.
std::wstring Joined(const std::vector<std::wstring>& lines) {
  std::wstring text;
  for (const std::wstring& line : lines) text += line + L'\n';
  return text;
}

// Compares the items read from a row's file with what the row wants.
void ExpectItems(const std::vector<korvane::TChecksumItem>& items,
                 const std::vector<korvane::formats::TWant>& want, TDigestKind kind,
                 const korvane::formats::TFill& fill) {
  size_t next = 0;
  for (size_t i = 0; i < want.size(); ++i) {
    if (want[i].Kind == TChecksumLineKind::Skip) continue;
    SCOPED_TRACE(testing::Message() << "line " << i + 1);
    ASSERT_LT(next, items.size());
    const korvane::TChecksumItem& item = items[next++];
    EXPECT_EQ(item.LineNumber, i + 1);
    EXPECT_EQ(item.Line.Kind, want[i].Kind);
    if (want[i].Kind != TChecksumLineKind::Entry) {
      EXPECT_EQ(DigestKindCount(item.Line.Candidates), 0u);
      continue;
    }
    const TDigestKind wanted = want[i].Other ? korvane::formats::OtherLengthKind(kind) : kind;
    EXPECT_EQ(item.Line.Candidates, OnlyDigestKind(wanted));
    EXPECT_EQ(item.Line.Digest, wanted);
    EXPECT_EQ(item.Line.Hex, want[i].Other ? fill.Other : fill.Hex);
    EXPECT_EQ(item.Line.Name, want[i].Name);
    EXPECT_TRUE(item.Text.empty());
  }
  EXPECT_EQ(next, items.size());
}

std::wstring NoAnsi(std::string_view) { return L"(not UTF-8)"; }

// Every row of the formats table, for every kind and every spelling of its
// tag, through the line parser, the whole-text parser and the streaming
// reader (whose file name tells the kind for a row of one kind).
TEST(ChecksumLinesTest, ReadsEachFormAsCoreutilsForEveryKindAndTag) {
  namespace f = korvane::formats;
  for (const TDigestKindRow& kind : kDigestKindTable) {
    const TDigestKind other = f::OtherLengthKind(kind.Id);
    ASSERT_NE(DigestKindTextLength(other), DigestKindTextLength(kind.Id));
    for (const f::TFormatRow& row : f::FormatRows()) {
      ASSERT_EQ(row.Lines.size(), row.Want.size()) << row.What;
      const size_t spellings = f::UsesTag(row) ? kind.Tags.size() : 1;
      for (size_t t = 0; t < spellings; ++t) {
        const f::TFill fill{
            f::HexOfLength(DigestKindTextLength(kind.Id), t), std::wstring(kind.Tags[t]),
            f::HexOfLength(DigestKindTextLength(other), 3), std::wstring(DigestKindName(other))};
        SCOPED_TRACE(testing::Message() << row.What << ", " << korvane::WideToUtf8(kind.Name)
                                        << ", tag " << korvane::WideToUtf8(fill.Tag));
        const std::optional<TDigestKind> fileKind =
            row.Named ? std::optional(kind.Id) : std::nullopt;
        std::vector<std::wstring> lines;
        for (const std::wstring& line : row.Lines) lines.push_back(f::Expand(line, fill));

        korvane::TChecksumLineParser parser(fileKind);
        std::vector<korvane::TChecksumItem> parsed;
        for (size_t i = 0; i < lines.size(); ++i) {
          korvane::TChecksumLine line = parser.Parse(lines[i]);
          if (line.Kind == TChecksumLineKind::Skip) continue;
          parsed.push_back({i + 1, std::move(line), {}});
        }
        for (auto& item : parsed) {
          if (item.Line.Kind == TChecksumLineKind::Bad) item.Text.clear();
        }
        ExpectItems(parsed, row.Want, kind.Id, fill);

        auto whole = korvane::ParseChecksumText(Joined(lines), fileKind);
        for (auto& item : whole) {
          if (item.Line.Kind == TChecksumLineKind::Bad) {
            EXPECT_FALSE(item.Text.empty());
            item.Text.clear();
          }
        }
        ExpectItems(whole, row.Want, kind.Id, fill);

        // The reader gives up a file with a NUL before its first entry.
        const std::string bytes = korvane::WideToUtf8(Joined(lines));
        if (bytes.find('\0') != std::string::npos) continue;
        korvane::testing_sources::TChunkedSource source(bytes, {7});
        const std::wstring name =
            row.Named ? L"list" + f::Lower(std::wstring(kind.Extensions.back())) : L"list.txt";
        korvane::TChecksumReader reader(source, name, std::nullopt, &NoAnsi);
        auto read = korvane::testing_sources::ReadAllItems(reader, 2);
        for (auto& item : read) item.Text.clear();
        ExpectItems(read, row.Want, kind.Id, fill);
        EXPECT_EQ(reader.FileKind(), fileKind);
      }
    }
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
      EXPECT_EQ(expected->Candidates, OnlyDigestKind(c.Kind));
    }
  }
}

}  // namespace
