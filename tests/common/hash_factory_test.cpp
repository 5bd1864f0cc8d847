// One hash object per digest kind, of the kind's own class.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "hash/HashFactory.h"
#include "hash/uDigestRoutines.h"
#include "hash/uMD5.h"
#include "hash/uSHA1.h"
#include "hash/uSHA256.h"
#include "hash/uSHA512.h"

namespace {

TEST(HashFactory, EachKindGetsItsOwnClassUninitialized) {
  struct Case {
    TDigestKind kind;
    const std::type_info& type;
    const wchar_t* algorithm;
  };
  const Case cases[] = {
      {TDigestKind::MD5, typeid(TMD5), L"MD5"},
      {TDigestKind::SHA1, typeid(TSHA1), L"SHA1"},
      {TDigestKind::SHA256, typeid(TSHA256), L"SHA256"},
      {TDigestKind::SHA384, typeid(TSHA384), L"SHA384"},
      {TDigestKind::SHA512, typeid(TSHA512), L"SHA512"},
  };
  for (const Case& c : cases) {
    const auto hash = MakeHash(c.kind);
    ASSERT_NE(hash, nullptr);
    const THash& object = *hash;
    EXPECT_TRUE(typeid(object) == c.type) << typeid(object).name();
    EXPECT_EQ(hash->GetAlgorithm(), c.algorithm);
    EXPECT_EQ(static_cast<size_t>(hash->GetHashSize()), DigestTextLength(c.kind) * 4);
    EXPECT_FALSE(hash->Initialized());
  }
}

}  // namespace
