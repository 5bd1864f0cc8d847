// SHA3-256 and SHA3-512 against OpenSSL: every length on both sides of the
// rate, random messages fed in random pieces, and the class answers.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "hash/uSHA3.h"

namespace {

struct Sponge {
  const char* name;
  size_t rate;
  const EVP_MD* (*oracle)();
  std::unique_ptr<THash> (*make)();
};

template <class T>
std::unique_ptr<THash> Make() {
  return std::make_unique<T>();
}

const Sponge kSponges[] = {
    {"SHA3-256", 136, EVP_sha3_256, Make<TSHA3_256>},
    {"SHA3-512", 72, EVP_sha3_512, Make<TSHA3_512>},
};

std::wstring Oracle(const Sponge& s, const uint8_t* data, size_t size) {
  std::array<uint8_t, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(data, size, digest.data(), &length, s.oracle(), nullptr) != 1) return L"?";
  return DigestToHex(digest.data(), length);
}

std::wstring Finish(THash& hash) {
  std::array<uint8_t, 64> digest{};
  hash.Final(digest.data());
  return DigestToHex(digest.data(), static_cast<size_t>(hash.GetHashSize() / 8));
}

// Byte i is i mod 251: no two blocks alike.
std::vector<uint8_t> Pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i % 251);
  return bytes;
}

TEST(Sha3AgainstOpenSsl, EveryLengthAroundTheRateInOneCallAndBytewise) {
  for (const Sponge& s : kSponges) {
    SCOPED_TRACE(s.name);
    const std::vector<uint8_t> bytes = Pattern(4 * s.rate + 2);
    auto hash = s.make();
    for (size_t size = 0; size <= bytes.size(); ++size) {
      const std::wstring want = Oracle(s, bytes.data(), size);
      hash->Init();
      hash->Update(bytes.data(), static_cast<uint32_t>(size));
      ASSERT_EQ(Finish(*hash), want) << size << " bytes in one call";
      hash->Init();
      for (size_t i = 0; i < size; ++i) hash->Update(bytes.data() + i, 1);
      ASSERT_EQ(Finish(*hash), want) << size << " bytes one at a time";
    }
  }
}

TEST(Sha3AgainstOpenSsl, RandomMessagesInRandomPieces) {
  for (const Sponge& s : kSponges) {
    SCOPED_TRACE(s.name);
    std::mt19937 rng(20270104u);
    auto hash = s.make();
    for (int round = 0; round < 300; ++round) {
      const size_t size = round % 10 == 9
                              ? std::uniform_int_distribution<size_t>(0, 300000)(rng)
                              : std::uniform_int_distribution<size_t>(0, 6 * s.rate)(rng);
      std::vector<uint8_t> msg(size);
      for (auto& b : msg) b = static_cast<uint8_t>(rng());
      hash->Init();
      for (size_t at = 0; at < size;) {
        const size_t piece =
            std::min(size - at, std::uniform_int_distribution<size_t>(0, 3 * s.rate)(rng));
        hash->Update(msg.data() + at, static_cast<uint32_t>(piece));
        at += piece;
      }
      ASSERT_EQ(Finish(*hash), Oracle(s, msg.data(), size)) << size << " bytes, round " << round;
    }
  }
}

TEST(Sha3Classes, AnswerForTheirClassAndPassTheirSelfTest) {
  EXPECT_EQ(TSHA3_256::ClassGetAlgorithm(), L"SHA3-256");
  EXPECT_EQ(TSHA3_256::ClassGetHashSize(), 256);
  EXPECT_EQ(TSHA3_512::ClassGetAlgorithm(), L"SHA3-512");
  EXPECT_EQ(TSHA3_512::ClassGetHashSize(), 512);
  EXPECT_NE(TSHA3_256::ClassGetId(), TSHA3_512::ClassGetId());
  EXPECT_TRUE(TSHA3_256::ClassSelfTest());
  EXPECT_TRUE(TSHA3_512::ClassSelfTest());
  // The state is cleared by Final: a second Final without Init raises.
  TSHA3_256 hash;
  hash.Init();
  uint8_t digest[32];
  hash.Final(digest);
  EXPECT_THROW(hash.Final(digest), EHash);
  EXPECT_THROW(hash.Update(digest, 1), EHash);
}

}  // namespace
