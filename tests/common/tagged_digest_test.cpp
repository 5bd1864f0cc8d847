// Reading and writing the tagged digest text.
#include <gtest/gtest.h>

#include <string>

#include "hash/uDigestRoutines.h"

namespace {

TEST(TaggedDigestTest, AppendsSectionsInTheGivenForm) {
  std::wstring text;
  AppendTaggedDigest(text, TDigestKind::MD5, L"900150983CD24FB0D6963F7D28E17F72");
  AppendTaggedDigest(text, TDigestKind::SHA384, L"X");
  EXPECT_EQ(text, L"[MD5]900150983CD24FB0D6963F7D28E17F72[/MD5][SHA384]X[/SHA384]");
}

TEST(TaggedDigestTest, ReadsFixedLengthAfterFirstOpeningTag) {
  const std::wstring md5(32, L'1');
  const std::wstring sha1(40, L'2');
  const std::wstring sha256(64, L'3');
  const std::wstring both = L"[MD5]" + md5 + L"[/MD5][SHA1]" + sha1 + L"[/SHA1]";
  struct Case {
    std::wstring text;
    TDigestKind kind;
    std::wstring expected;
  };
  const Case cases[] = {
      {both, TDigestKind::MD5, md5},
      {both, TDigestKind::SHA1, sha1},
      {both, TDigestKind::SHA256, L""},  // not asked for
      {L"", TDigestKind::MD5, L""},      // a failed read gives the empty MD5 text
      // The closing tag is never looked at, and the first opening tag wins.
      {L"[SHA256]" + sha256 + L"[SHA256]" + std::wstring(64, L'9'), TDigestKind::SHA256, sha256},
      {L"[MD5]" + md5 + L"TRAILING", TDigestKind::MD5, md5},
      // A text that ends early gives what there is.
      {L"[MD5]ABC", TDigestKind::MD5, L"ABC"},
      // Another digest's section does not answer for this one.
      {L"[SHA256]" + sha256, TDigestKind::SHA1, L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractTaggedDigest(c.text, c.kind), c.expected) << static_cast<int>(c.kind);
  }
  EXPECT_EQ(ExtractTaggedDigest(both, L"[SHA1]", 4), L"2222");
}

}  // namespace
