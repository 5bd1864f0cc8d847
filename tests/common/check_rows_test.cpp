// The pure parts of the check: the compact rows a window keeps and their
// counts, the list read a few lines at a time from any chunking of its bytes,
// and where a listed name leads.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/CheckListSource.h"
#include "engine/CheckRows.h"

namespace korvane {
namespace {

TEST(CheckRowsTest, RowsKeepTheirTextsAndTheCountsFollowTheOutcomes) {
  TCheckRows rows;
  std::vector<std::wstring> texts;
  // Enough rows to fill several blocks of texts, one of them longer than a block.
  for (size_t i = 0; i < 3000; ++i) {
    std::wstring text(i == 1500 ? 300000 : i % 200, static_cast<wchar_t>(L'a' + i % 26));
    texts.push_back(text);
    rows.Take(TCheckRow{text, i % 3 == 0, TDigestKind::SHA1, TNotChecked::None, i % 5 == 0});
  }
  ASSERT_EQ(rows.Size(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(rows.Text(i), texts[i]) << i;
  EXPECT_EQ(rows.Counts().Bad, 1000u);
  EXPECT_FALSE(rows.Result(1));
  EXPECT_EQ(rows.Take(TCheckOutcome{1, TCheckResult::FAILED, TNotChecked::None, {}, {}}), 1u);
  EXPECT_EQ(rows.Take(TCheckOutcome{10, TCheckResult::NOT_CHECKED, TNotChecked::Stream, {}, {}}),
            10u);
  EXPECT_EQ(rows.Take(TCheckOutcome{5000, TCheckResult::OK, TNotChecked::None, {}, {}}),
            std::nullopt);
  EXPECT_EQ(rows.Result(1), TCheckResult::FAILED);
  EXPECT_EQ(rows.Reason(10), TNotChecked::Stream);
  EXPECT_EQ(rows.Kind(10), TDigestKind::SHA1);
  EXPECT_EQ(rows.Counts().Failed, 1u);
  EXPECT_EQ(rows.Counts().NotChecked, 1u);
  EXPECT_EQ(rows.Counts().Outside, 1u);  // row 10 leads outside, row 1 does not
  EXPECT_EQ(rows.Counts().Checked(), 2u);
  rows.Clear();
  EXPECT_EQ(rows.Size(), 0u);
  EXPECT_EQ(rows.Counts().Bad, 0u);
}

// The rows that are not OK keep the list's order whatever order they are
// told in, and only FAILED entries keep the digest they have.
TEST(CheckRowsTest, ProblemsInTheListsOrderAndActualDigestsOnlyForFailed) {
  TCheckRows rows;
  for (size_t i = 0; i < 6; ++i) {
    rows.Take(
        TCheckRow{L"n" + std::to_wstring(i), i == 4, TDigestKind::MD5, TNotChecked::None, false});
  }
  TDigest actual, expected;
  actual.Bytes[0] = 0xAB;
  expected.Bytes[0] = 0xCD;
  rows.Take(TCheckOutcome{0, TCheckResult::OK, TNotChecked::None, actual, expected});
  rows.Take(TCheckOutcome{1, TCheckResult::FAILED, TNotChecked::None, actual, expected});
  rows.Take(TCheckOutcome{2, TCheckResult::MISSING, TNotChecked::None, {}, {}});
  rows.Take(TCheckOutcome{3, TCheckResult::OK, TNotChecked::None, {}, {}});
  rows.Take(TCheckOutcome{5, TCheckResult::UNREADABLE, TNotChecked::None, {}, {}});
  EXPECT_EQ(rows.Problems(), (std::vector<size_t>{1, 2, 4, 5}));
  EXPECT_EQ(rows.Actual(1), actual);
  EXPECT_EQ(rows.Expected(1), expected);
  EXPECT_FALSE(rows.Expected(0));
  EXPECT_FALSE(rows.Actual(0));  // an OK row keeps none, even if told one
  EXPECT_FALSE(rows.Actual(2));
  rows.Clear();
  EXPECT_TRUE(rows.Problems().empty());
  EXPECT_FALSE(rows.Actual(1));
}

// Gives its bytes in pieces of a fixed size.
class TPieces final : public TCheckBytes {
 public:
  TPieces(std::string bytes, size_t piece) : bytes_(std::move(bytes)), piece_(piece) {}
  std::optional<size_t> Read(void* Buffer, size_t Size) override {
    const size_t n = std::min({Size, piece_, bytes_.size() - at_});
    std::copy_n(bytes_.data() + at_, n, static_cast<char*>(Buffer));
    at_ += n;
    return n;
  }

 private:
  std::string bytes_;
  size_t piece_;
  size_t at_ = 0;
};

std::wstring Latin1(std::string_view bytes) { return std::wstring(bytes.begin(), bytes.end()); }

TEST(CheckListTest, ReadInAnyPiecesItGivesWhatTheWholeTextParserGives) {
  const std::string md5(32, 'a');
  const std::string text = "\xEF\xBB\xBF" + md5 + "  one\r\n# comment\n\nbad line\n" + md5 +
                           " *two words\nMD5 (tagged) = " + md5 + "\n" + md5 + "  last";
  const std::vector<TChecksumItem> whole = ParseChecksumText(DecodeChecksumText(text, &Latin1));
  std::string utf16 = "\xFF\xFE";
  for (const char c : text.substr(3)) utf16 += std::string{c, '\0'};
  for (const std::string& bytes : {text, utf16}) {
    for (const size_t piece : {size_t{1}, size_t{3}, size_t{7}, size_t{65536}}) {
      SCOPED_TRACE(piece);
      auto list =
          ReadCheckList(std::make_unique<TPieces>(bytes, piece), L"SUMS", std::nullopt, &Latin1);
      std::vector<TChecksumItem> items;
      while (list->Next(items, 2)) {
      }
      EXPECT_FALSE(list->NotAChecksumFile());
      EXPECT_EQ(list->BytesRead(), bytes.size());
      ASSERT_EQ(items.size(), whole.size());
      for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].LineNumber, whole[i].LineNumber);
        EXPECT_EQ(items[i].Line.Kind, whole[i].Line.Kind);
        EXPECT_EQ(items[i].Line.Name, whole[i].Line.Name);
        EXPECT_EQ(items[i].Line.Hex, whole[i].Line.Hex);
      }
    }
  }
}

TEST(CheckListTest, BytesThatAreNoChecksumFileAreGivenUpEarly) {
  // A NUL before any entry; bad lines only, past the first mebibyte.
  std::string binary = std::string("GIF89a\x01\x00", 8) + std::string(8 << 20, 'x');
  std::string words;
  while (words.size() < (8 << 20)) words += "some words of a text that is no checksum file\n";
  for (const std::string& bytes : {binary, words}) {
    auto list =
        ReadCheckList(std::make_unique<TPieces>(bytes, 65536), L"SUMS", std::nullopt, &Latin1);
    std::vector<TChecksumItem> items;
    while (list->Next(items, 1000)) {
    }
    EXPECT_TRUE(list->NotAChecksumFile());
    EXPECT_LE(list->BytesRead(), uint64_t{2} << 20);
  }
  // A NUL after an entry is only a bad line.
  auto list = ReadCheckList(
      std::make_unique<TPieces>(std::string(32, 'a') + "  x\n" + std::string("bad\0line\n", 9), 5),
      L"SUMS", std::nullopt, &Latin1);
  std::vector<TChecksumItem> items;
  while (list->Next(items, 1)) {
  }
  EXPECT_FALSE(list->NotAChecksumFile());
  EXPECT_EQ(items.size(), 2u);
}

}  // namespace
}  // namespace korvane
