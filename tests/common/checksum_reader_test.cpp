// The streaming checksum-file reader: every chunking of the bytes gives the
// whole text's items, long lines and garbage stay bounded, counts and
// failures are told, and the kind comes from the file's name or the choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/ChecksumReader.h"
#include "tests/common/chunked_source.h"
#include "win32/StringConv.h"

namespace {

using korvane::TChecksumItem;
using korvane::TChecksumLineKind;
using korvane::TChecksumReader;
using korvane::testing_sources::ReadAllItems;
using korvane::testing_sources::TChunkedSource;

// A stand-in for the ANSI code page that marks what it decoded.
std::wstring Latin1(std::string_view bytes) {
  std::wstring out = L"ansi:";
  for (const char b : bytes) out += static_cast<wchar_t>(static_cast<unsigned char>(b));
  return out;
}

// Latin-1 as the ANSI code page, unmarked.
std::wstring Plain(std::string_view bytes) { return std::wstring(bytes.begin(), bytes.end()); }

const std::string kMd5 = "900150983cd24fb0d6963f7d28e17f72";
const std::string kSha1 = "a9993e364706816aba3e25717850c26c9cd0d89d";

std::string Utf16Le(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

void ExpectSameItems(const std::vector<TChecksumItem>& a, const std::vector<TChecksumItem>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "item " << i);
    EXPECT_EQ(a[i].LineNumber, b[i].LineNumber);
    EXPECT_EQ(a[i].Line.Kind, b[i].Line.Kind);
    EXPECT_EQ(a[i].Line.Candidates, b[i].Line.Candidates);
    EXPECT_EQ(a[i].Line.Hex, b[i].Line.Hex);
    EXPECT_EQ(a[i].Line.Name, b[i].Line.Name);
    EXPECT_EQ(a[i].Text, b[i].Text);
  }
}

// Each line's encoding is its own: a byte that is not UTF-8 in one line
// leaves the names of the others UTF-8.
TEST(ChecksumReaderTest, DecidesTheEncodingOfEachLine) {
  struct Case {
    const char* What;
    std::string Bytes;
    std::wstring Text;
  };
  const std::vector<Case> cases = {
      {"UTF-8", "ab\xC3\xA9\n", L"ab\u00E9\n"},
      {"UTF-8 after its mark",
       "\xEF\xBB\xBF"
       "ab\xC3\xA9",
       L"ab\u00E9"},
      {"an ANSI comment beside a UTF-8 name", "# caf\xE9\n" + kMd5 + "  caf\xC3\xA9.txt\n",
       L"ansi:# caf\u00E9\n" + std::wstring(kMd5.begin(), kMd5.end()) + L"  caf\u00E9.txt\n"},
      {"an ANSI line after a UTF-8 mark",
       "\xEF\xBB\xBF"
       "a\xC3\xA9\nb\xE9\r\n",
       L"a\u00E9\nansi:b\u00E9\r\n"},
      {"a cut-off UTF-8 sequence", "a\xC3\nb", L"ansi:a\u00C3\nb"},
      {"an overlong form and an encoded surrogate", "\xC0\xAF\n\xED\xA0\x80",
       L"ansi:\u00C0\u00AF\nansi:\u00ED\u00A0\u0080"},
      {"UTF-16LE as a whole", Utf16Le(u"a\u00E9\n\u00C3\u00A9\n"), L"a\u00E9\n\u00C3\u00A9\n"},
      {"a surrogate pair", Utf16Le(u"\U0001F600"), L"\U0001F600"},
      {"nothing", "", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(korvane::DecodeChecksumText(c.Bytes, &Latin1), c.Text);
  }
  // The name of the entry after the ANSI comment is found as written.
  const auto items =
      korvane::ParseChecksumText(korvane::DecodeChecksumText(cases[2].Bytes, &Plain));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Line.Name, L"caf\u00E9.txt");
}

// Chunks of every small size cut lines, CRLF pairs, UTF-8 sequences, UTF-16
// units and surrogate pairs anywhere; the items are those of the whole text.
TEST(ChecksumReaderTest, AnyChunkingGivesTheWholeTextsItems) {
  const std::string utf8 = "\xEF\xBB\xBF# list\r\n" + kMd5 +
                           "  caf\xC3\xA9 \xF0\x9F\x98\x80.txt\r\n" + "bad line\r\n\r\n" +
                           "SHA1 (d\xE9j\xE0) = " + kSha1 + "\r\n" + kMd5 +
                           " *last";  // no end of line
  const std::string utf16 = Utf16Le(u"# list\r\n" + std::u16string(kMd5.begin(), kMd5.end()) +
                                    u"  \u00E9\U0001F600.txt\r\nbad\r\nSHA1 (x) = " +
                                    std::u16string(kSha1.begin(), kSha1.end()) + u"\n" +
                                    std::u16string(kMd5.begin(), kMd5.end()) + u" *\U0001F600");
  for (const std::string* bytes : {&utf8, &utf16}) {
    const auto whole = korvane::ParseChecksumText(korvane::DecodeChecksumText(*bytes, &Plain));
    ASSERT_EQ(whole.size(), 4u);
    EXPECT_EQ(whole[0].Line.Kind, TChecksumLineKind::Entry);
    EXPECT_EQ(whole[1].Line.Kind, TChecksumLineKind::Bad);
    for (size_t size = 1; size <= 19; ++size) {
      for (const size_t most : {size_t{1}, size_t{3}, size_t{100}}) {
        SCOPED_TRACE(testing::Message() << (bytes == &utf8 ? "UTF-8" : "UTF-16") << ", chunks of "
                                        << size << ", " << most << " at a time");
        TChunkedSource source(*bytes, {size});
        TChecksumReader reader(source, L"list.txt", std::nullopt, &Plain);
        std::vector<TChecksumItem> items;
        std::vector<TChecksumItem> batch;
        while (reader.Next(batch, most)) {
          EXPECT_LE(batch.size(), most);
          items.insert(items.end(), batch.begin(), batch.end());
          batch.clear();
        }
        EXPECT_TRUE(batch.empty());
        EXPECT_FALSE(reader.Next(batch, most));  // and stays finished
        ExpectSameItems(items, whole);
        EXPECT_EQ(reader.EntryCount(), 3u);
        EXPECT_EQ(reader.BadLineCount(), 1u);
        EXPECT_EQ(reader.BytesRead(), bytes->size());
        EXPECT_FALSE(reader.ReadFailed());
        EXPECT_FALSE(reader.NotAChecksumFile());
      }
    }
  }
}

// A line over the bound is a bad line shown by its start; the line at the
// bound is read whole; the lines after it are read as usual.
TEST(ChecksumReaderTest, ALineOverTheBoundIsABadLine) {
  const std::string head = kMd5 + "  ";
  const std::string atBound = head + std::string(korvane::kLongestChecksumLine - head.size(), 'n');
  const std::string over = std::string(korvane::kLongestChecksumLine + 1, 'z');
  const std::string huge(3 * korvane::kLongestChecksumLine, 'y');
  const std::string bytes = atBound + "\n" + over + "\n" + huge + "\n" + kMd5 + "  after";
  TChunkedSource source(bytes, {4096});
  TChecksumReader reader(source, L"x.md5", std::nullopt, &Latin1);
  const auto items = ReadAllItems(reader, 10);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].Line.Kind, TChecksumLineKind::Entry);
  EXPECT_EQ(items[0].Line.Name.size(), korvane::kLongestChecksumLine - head.size());
  EXPECT_EQ(items[1].Line.Kind, TChecksumLineKind::Bad);
  EXPECT_EQ(items[1].Text, std::wstring(korvane::kBadLineTextLength, L'z'));
  EXPECT_EQ(items[2].LineNumber, 3u);
  EXPECT_EQ(items[2].Text, std::wstring(korvane::kBadLineTextLength, L'y'));
  EXPECT_EQ(items[3].LineNumber, 4u);
  EXPECT_EQ(items[3].Line.Name, L"after");
  EXPECT_EQ(reader.BadLineCount(), 2u);

  // In UTF-16 too, and a long line's start stays whole characters.
  std::u16string longName(korvane::kLongestChecksumLine, u'\u00E9');
  const std::string wide =
      Utf16Le(longName + u"\n" + std::u16string(kMd5.begin(), kMd5.end()) + u"  b\n");
  TChunkedSource wideSource(wide, {1000});
  TChecksumReader wideReader(wideSource, L"x.md5", std::nullopt, &Latin1);
  const auto wideItems = ReadAllItems(wideReader, 10);
  ASSERT_EQ(wideItems.size(), 2u);
  EXPECT_EQ(wideItems[0].Text, std::wstring(korvane::kBadLineTextLength, L'\u00E9'));
  EXPECT_EQ(wideItems[1].Line.Name, L"b");
}

// Bad lines past the budget of their texts are counted without text.
TEST(ChecksumReaderTest, KeepsTheTextOfTheFirstBadLinesOnly) {
  std::string bytes = kMd5 + "  first\n";
  // Lines of the longest text kept: the budget holds this many of them.
  const size_t kept = korvane::kBadLineTextBudget / korvane::kBadLineTextLength;
  const size_t badLines = kept + 500;
  const std::string filler(korvane::kBadLineTextLength - 8, 'z');
  const auto badLine = [&](size_t i) {
    std::string n = std::to_string(i);
    return "bad " + std::string(4 - std::min<size_t>(4, n.size()), '0') + n + filler;
  };
  for (size_t i = 0; i < badLines; ++i) bytes += badLine(i) + "\n";
  TChunkedSource source(bytes, {});
  TChecksumReader reader(source, L"list", std::nullopt, &Latin1);
  const auto items = ReadAllItems(reader, 1000);
  ASSERT_EQ(items.size(), badLines + 1);
  const auto wide = [](const std::string& text) { return std::wstring(text.begin(), text.end()); };
  EXPECT_EQ(items[1].Text, wide(badLine(0)));
  EXPECT_EQ(items[kept].Text, wide(badLine(kept - 1)));
  EXPECT_TRUE(items[kept + 1].Text.empty());
  EXPECT_TRUE(items.back().Text.empty());
  EXPECT_EQ(items.back().LineNumber, badLines + 1);
  EXPECT_EQ(reader.BadLineCount(), badLines);
  EXPECT_EQ(reader.EntryCount(), 1u);
}

// Bytes made up as they are asked for: a file of any length without memory.
class TMadeSource final : public korvane::TByteSource {
 public:
  using TByte = uint8_t (*)(uint64_t At);
  TMadeSource(uint64_t Size, TByte Byte) : size_(Size), byte_(Byte) {}
  std::optional<size_t> Read(void* Buffer, size_t Size) override {
    const size_t count = static_cast<size_t>(std::min<uint64_t>(Size, size_ - at_));
    auto* out = static_cast<uint8_t*>(Buffer);
    for (size_t i = 0; i < count; ++i) out[i] = byte_(at_ + i);
    at_ += count;
    return count;
  }

 private:
  uint64_t size_;
  uint64_t at_ = 0;
  TByte byte_;
};

uint8_t RandomByte(uint64_t at) {
  uint64_t x = (at + 1) * 0x9E3779B97F4A7C15ull;
  x ^= x >> 29;
  x *= 0xBF58476D1CE4E5B9ull;
  return static_cast<uint8_t>(x >> 32);
}
// Printable bytes without a NUL or a line feed.
uint8_t TextByte(uint64_t at) { return static_cast<uint8_t>('!' + RandomByte(at) % 90); }
// Lines of words.
uint8_t WordsByte(uint64_t at) { return at % 61 == 60 ? '\n' : TextByte(at); }

TEST(ChecksumReaderTest, GivesUpWhatIsPlainlyNoChecksumFile) {
  constexpr uint64_t kHuge = 500ull * 1024 * 1024;
  const uint64_t soon = korvane::kChecksumSniffBytes + korvane::kChecksumReadChunk;
  struct Case {
    const char* What;
    TMadeSource::TByte Byte;
    uint64_t ReadAtMost;
  };
  const std::vector<Case> cases = {
      {"random bytes: a NUL in the first chunk", &RandomByte, korvane::kChecksumReadChunk},
      {"text without a line end", &TextByte, soon},
      {"lines of words", &WordsByte, soon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TMadeSource source(kHuge, c.Byte);
    TChecksumReader reader(source, L"download.sha256", std::nullopt, &Latin1);
    const auto items = ReadAllItems(reader, 100000);
    EXPECT_TRUE(reader.NotAChecksumFile());
    EXPECT_FALSE(reader.ReadFailed());
    EXPECT_LE(reader.BytesRead(), c.ReadAtMost);
    EXPECT_EQ(reader.EntryCount(), 0u);
    EXPECT_EQ(items.size(), reader.BadLineCount());
  }

  // A UTF-16 file with a NUL character, and one without its byte-order mark.
  for (const std::string& bytes :
       {Utf16Le(std::u16string(u"text\n\0more", 10)), Utf16Le(u"# list\n").substr(2)}) {
    TChunkedSource source(bytes, {});
    TChecksumReader reader(source, L"list", std::nullopt, &Latin1);
    ReadAllItems(reader, 10);
    EXPECT_TRUE(reader.NotAChecksumFile());
  }
}

TEST(ChecksumReaderTest, ReadsToTheEndAFileWithAnEntryOrOnlyComments) {
  const std::string entry = kMd5 + "  a\n";
  std::string comments = "  # " + std::string(2 * korvane::kChecksumSniffBytes, '-') + "\n";
  while (comments.size() < 4 * korvane::kChecksumSniffBytes) comments += "# a comment\n";
  struct Case {
    const char* What;
    std::string Bytes;
    size_t Entries;
  };
  const std::vector<Case> cases = {
      {"an entry, then NUL bytes and garbage",
       entry + std::string(3000, '\0') + std::string(2 * korvane::kChecksumSniffBytes, 'x') + "\n" +
           entry,
       2},
      {"a bad line, comments past the sniffed bytes, entries", "bad\n" + comments + entry + entry,
       2},
      {"only comments", comments, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TChunkedSource source(c.Bytes, {});
    TChecksumReader reader(source, L"list", std::nullopt, &Latin1);
    ReadAllItems(reader, 10);
    EXPECT_FALSE(reader.NotAChecksumFile());
    EXPECT_EQ(reader.BytesRead(), c.Bytes.size());
    EXPECT_EQ(reader.EntryCount(), c.Entries);
  }
}

TEST(ChecksumReaderTest, AFailedReadEndsTheReadAndDropsItsLine) {
  const std::string bytes = kMd5 + "  one\n" + kMd5 + "  two\n" + kMd5 + "  three";
  // Two reads take the first two lines and part of the third; the third fails.
  TChunkedSource source(bytes, {kMd5.size() + 10}, 2);
  TChecksumReader reader(source, L"list", std::nullopt, &Latin1);
  const auto items = ReadAllItems(reader, 10);
  EXPECT_TRUE(reader.ReadFailed());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].Line.Name, L"one");
  EXPECT_EQ(items[1].Line.Name, L"two");
  EXPECT_LT(reader.BytesRead(), bytes.size());
  std::vector<TChecksumItem> more;
  EXPECT_FALSE(reader.Next(more, 10));

  TChunkedSource empty("", {});
  TChecksumReader emptyReader(empty, L"list", std::nullopt, &Latin1);
  EXPECT_FALSE(emptyReader.Next(more, 10));
  EXPECT_FALSE(emptyReader.ReadFailed() || emptyReader.NotAChecksumFile());
  EXPECT_EQ(emptyReader.EntryCount() + emptyReader.BadLineCount(), 0u);

  TChunkedSource failing(bytes, {}, 0);
  TChecksumReader failingReader(failing, L"list", std::nullopt, &Latin1);
  EXPECT_FALSE(failingReader.Next(more, 10));
  EXPECT_TRUE(failingReader.ReadFailed());
  EXPECT_TRUE(more.empty());
}

// The file's kind: told by its name (any row's Extensions, a SUMS name), else
// the caller's choice; an untagged line of another length is then bad.
TEST(ChecksumReaderTest, TakesTheKindFromTheNameElseTheChoice) {
  for (const TDigestKindRow& row : kDigestKindTable) {
    std::vector<std::wstring> names;
    for (const std::wstring_view extension : row.Extensions) {
      std::wstring upper(extension);
      for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
      names.push_back(L"C:\\dl\\x" + std::wstring(extension));
      names.push_back(L"x.y" + upper);
    }
    for (const std::wstring_view tag : row.Tags) {
      names.push_back(std::wstring(tag) + L"SUMS");
      names.push_back(L"dir/" + std::wstring(tag) + L"SUMS.asc");
      std::wstring lower(tag);
      for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
      names.push_back(lower + L"sum.txt");
    }
    for (const std::wstring& name : names) {
      SCOPED_TRACE(korvane::WideToUtf8(name));
      EXPECT_EQ(korvane::DigestKindOfChecksumFileName(name), row.Id);
    }
  }
  for (const wchar_t* name : {L"", L"x.txt", L"SUMS", L"x.sha256.txt", L"MD5SUMSX", L"sha256",
                              L"x.md5\\list.txt", L"SHA256SUMS\\x"}) {
    SCOPED_TRACE(korvane::WideToUtf8(name));
    EXPECT_EQ(korvane::DigestKindOfChecksumFileName(name), std::nullopt);
  }

  const std::string bytes = kMd5 + "  m\n" + kSha1 + "  s\nSHA1 (t) = " + kSha1 + "\n";
  struct Case {
    const wchar_t* Name;
    std::optional<TDigestKind> Chosen;
    std::optional<TDigestKind> Kind;
    std::vector<TChecksumLineKind> Lines;
  };
  using K = TChecksumLineKind;
  const std::vector<Case> cases = {
      {L"list.txt", std::nullopt, std::nullopt, {K::Entry, K::Entry, K::Entry}},
      {L"list.txt", TDigestKind::SHA1, TDigestKind::SHA1, {K::Bad, K::Entry, K::Entry}},
      {L"MD5SUMS", TDigestKind::SHA1, TDigestKind::MD5, {K::Entry, K::Bad, K::Entry}},
      {L"list.sha1", std::nullopt, TDigestKind::SHA1, {K::Bad, K::Entry, K::Entry}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(korvane::WideToUtf8(c.Name));
    TChunkedSource source(bytes, {});
    TChecksumReader reader(source, c.Name, c.Chosen, &Latin1);
    EXPECT_EQ(reader.FileKind(), c.Kind);
    const auto items = ReadAllItems(reader, 10);
    ASSERT_EQ(items.size(), c.Lines.size());
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].Line.Kind, c.Lines[i]) << i;
  }
}

// The file source: a file read whole through it, none for a missing file or
// a folder.
TEST(ChecksumReaderTest, ReadsAFileThroughItsSource) {
  namespace fs = std::filesystem;
  const fs::path folder =
      fs::temp_directory_path() / ("korvane-reader-" + std::to_string(std::random_device()()));
  ASSERT_TRUE(fs::create_directory(folder));
  std::string bytes;
  for (int i = 0; i < 5000; ++i) bytes += kMd5 + "  name " + std::to_string(i) + "\n";
  const fs::path list = folder / "list.md5";
  std::ofstream(list, std::ios::binary) << bytes;
  {
    auto source = korvane::OpenChecksumFileSource(list.wstring());
    ASSERT_NE(source, nullptr);
    TChecksumReader reader(*source, list.filename().wstring(), std::nullopt, &Latin1);
    const auto items = ReadAllItems(reader, 256);
    ASSERT_EQ(items.size(), 5000u);
    EXPECT_EQ(items.back().Line.Name, L"name 4999");
    EXPECT_EQ(reader.BytesRead(), bytes.size());
    EXPECT_EQ(reader.FileKind(), TDigestKind::MD5);
  }
  EXPECT_EQ(korvane::OpenChecksumFileSource((folder / "missing").wstring()), nullptr);
  EXPECT_EQ(korvane::OpenChecksumFileSource(folder.wstring()), nullptr);
  fs::remove_all(folder);
}

}  // namespace
