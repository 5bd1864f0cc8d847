// The table of kinds: each row agrees with its hash class and with itself,
// no two rows share a name a checksum file or a template could give, and a
// digest value round-trips through its text. Every check goes over the
// table, so a new row is checked without a new test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <set>
#include <string>

#include "hash/Digest.h"
#include "hash/DigestKind.h"
#include "hash/FileDigest.h"
#include "hash/HashFactory.h"

namespace korvane {
namespace {

std::wstring Upper(std::wstring_view text) {
  std::wstring out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
  return out;
}

// The digest of "abc" of each kind, from the algorithms' own documents.
const std::map<std::wstring, std::wstring>& AbcDigests() {
  static const std::map<std::wstring, std::wstring> answers = {
      {L"MD5", L"900150983CD24FB0D6963F7D28E17F72"},
      {L"SHA1", L"A9993E364706816ABA3E25717850C26C9CD0D89D"},
      {L"SHA256", L"BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
      {L"SHA384",
       L"CB00753F45A35E8BB5A03D699AC65007272C32AB0EDED1631A8B605A43FF5BED8086072BA1E7CC2358BAEC"
       L"A134C825A7"},
      {L"SHA512",
       L"DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A2192992A274FC1A836BA3C"
       L"23A3FEEBBD454D4423643CE80E2A9AC94FA54CA49F"},
  };
  return answers;
}

TEST(DigestKindTable, EachRowAgreesWithItsHashClass) {
  for (size_t i = 0; i < kDigestKinds; ++i) {
    const TDigestKindRow& row = kDigestKindTable[i];
    SCOPED_TRACE(std::string(row.Name.begin(), row.Name.end()));
    EXPECT_EQ(DigestKindIndex(row.Id), i) << "rows are in the kinds' order";
    const auto hash = MakeHash(row.Id);
    ASSERT_NE(hash, nullptr);
    EXPECT_EQ(static_cast<size_t>(hash->HashSize()), row.Bytes * 8);
    EXPECT_EQ(hash->Algorithm(), row.Name);
    EXPECT_LE(row.Bytes, kMostDigestBytes);
    ASSERT_FALSE(row.Tags.empty());
    EXPECT_EQ(row.Tags.front(), row.Name);
    ASSERT_FALSE(row.Extensions.empty());
    EXPECT_EQ(ChecksumFileExtension(row.Id), row.Extensions.front());
    EXPECT_EQ(row.Variable, L"%" + std::wstring(row.Name) + L"%");
    EXPECT_EQ(DigestKindTextLength(row.Id), row.Bytes * 2);
    EXPECT_TRUE(DigestKindsOfLength(row.Bytes * 2)[i]);

    // Its known answer, as the hash class computes it.
    const auto answer = AbcDigests().find(std::wstring(row.Name));
    ASSERT_NE(answer, AbcDigests().end()) << "a known answer for every kind";
    hash->Init();
    hash->UpdateStr("abc");
    TDigest digest;
    digest.Kind = row.Id;
    hash->Final(digest.Bytes.data());
    EXPECT_EQ(digest.Hex(), answer->second);
  }
}

TEST(DigestKindTable, NoTwoKindsShareATagAnExtensionOrAVariable) {
  std::set<std::wstring> tags, extensions, variables, titles;
  for (const TDigestKindRow& row : kDigestKindTable) {
    for (const std::wstring_view tag : row.Tags) {
      EXPECT_TRUE(tags.insert(Upper(tag)).second) << "tag shared";
    }
    for (const std::wstring_view extension : row.Extensions) {
      EXPECT_EQ(extension.front(), L'.');
      EXPECT_TRUE(extensions.insert(Upper(extension)).second) << "extension shared";
    }
    EXPECT_TRUE(variables.insert(Upper(row.Variable)).second) << "variable shared";
    EXPECT_TRUE(titles.insert(std::wstring(row.Title)).second) << "title shared";
  }
}

TEST(DigestValue, TextRoundTripsInEitherCaseAndOnlyAtItsLength) {
  for (const TDigestKindRow& row : kDigestKindTable) {
    std::wstring hex;
    for (size_t i = 0; i < row.Bytes; ++i) hex += L"0123456789ABCDEF"[(i * 7) % 16], hex += L'F';
    const auto upper = DigestFromHex(row.Id, hex);
    ASSERT_TRUE(upper.has_value());
    EXPECT_EQ(upper->Hex(), hex);
    std::wstring lower = hex;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    EXPECT_EQ(upper->Hex(false), lower);
    EXPECT_EQ(DigestFromHex(row.Id, lower), upper);
    EXPECT_FALSE(DigestFromHex(row.Id, hex.substr(1)).has_value());
    EXPECT_FALSE(DigestFromHex(row.Id, hex + L"0").has_value());
    EXPECT_FALSE(DigestFromHex(row.Id, L"G" + hex.substr(1)).has_value());
    // The same bytes of another kind are another digest.
    for (const TDigestKindRow& other : kDigestKindTable) {
      if (other.Id == row.Id || other.Bytes != row.Bytes) continue;
      EXPECT_NE(DigestFromHex(other.Id, hex), upper);
    }
  }
}

TEST(DigestValue, DigestsOfNothingAreThoseOfNoBytes) {
  TDigestSet all{};
  all.fill(true);
  const TDigests none = DigestsOfNothing(all);
  for (const TDigestKindRow& row : kDigestKindTable) {
    const auto hash = MakeHash(row.Id);
    hash->Init();
    TDigest digest;
    digest.Kind = row.Id;
    hash->Final(digest.Bytes.data());
    EXPECT_EQ(none[DigestKindIndex(row.Id)], digest);
  }
  EXPECT_EQ(DigestsOfNothing(OnlyDigestKind(TDigestKind::SHA1))[0], std::nullopt);
}

}  // namespace
}  // namespace korvane
