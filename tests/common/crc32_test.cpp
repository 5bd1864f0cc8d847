// CRC-32: both paths against the bit-at-a-time definition over the lengths
// around their block sizes and random pieces, the published check value, and
// the class's answers and state rules.
#include "hash/crc32.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "hash/uCRC32.h"

namespace korvane {
namespace {

// The register's change, one bit at a time, as the polynomial defines it.
uint32_t BitwiseCrc32(uint32_t r, const uint8_t* data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    r ^= data[i];
    for (int b = 0; b < 8; ++b) r = (r >> 1) ^ ((r & 1) ? 0xEDB88320u : 0);
  }
  return r;
}

std::vector<Crc32Path> Paths() {
  std::vector<Crc32Path> paths = {Crc32Path::Portable};
  if (Crc32PclmulAvailable()) paths.push_back(Crc32Path::Pclmul);
  return paths;
}

class Crc32Test : public testing::Test {
 protected:
  void TearDown() override { ForceCrc32Path(Crc32Path::Auto); }
};

TEST_F(Crc32Test, EveryPathAgreesWithTheDefinition) {
  std::vector<uint8_t> bytes(5000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i % 251);
  for (const Crc32Path path : Paths()) {
    ASSERT_TRUE(ForceCrc32Path(path));
    SCOPED_TRACE(path == Crc32Path::Portable ? "portable" : "pclmul");
    for (size_t size = 0; size <= 300; ++size) {
      ASSERT_EQ(ActiveCrc32()(~0u, bytes.data(), size), BitwiseCrc32(~0u, bytes.data(), size))
          << size;
    }
    for (const size_t size : {1023u, 1024u, 1025u, 4097u, 5000u}) {
      ASSERT_EQ(ActiveCrc32()(0x12345678u, bytes.data(), size),
                BitwiseCrc32(0x12345678u, bytes.data(), size))
          << size;
    }
    std::mt19937 rng(4);
    for (int round = 0; round < 200; ++round) {
      const size_t size = rng() % bytes.size();
      uint32_t r = ~0u;
      for (size_t at = 0; at < size;) {
        const size_t piece = std::min<size_t>(size - at, rng() % 300);
        r = ActiveCrc32()(r, bytes.data() + at, piece);
        at += piece;
      }
      ASSERT_EQ(r, BitwiseCrc32(~0u, bytes.data(), size)) << size;
    }
  }
}

TEST_F(Crc32Test, TheClassGivesTheCheckValueBigEndian) {
  for (const Crc32Path path : Paths()) {
    ASSERT_TRUE(ForceCrc32Path(path));
    TCRC32 hash;
    uint8_t digest[4];
    hash.Init();
    hash.UpdateStr("123456789");
    hash.Final(digest);
    EXPECT_EQ(DigestToHex(digest, 4), L"CBF43926");
    hash.Init();
    hash.Final(digest);
    EXPECT_EQ(DigestToHex(digest, 4), L"00000000");
    EXPECT_THROW(hash.Final(digest), EHash);
    EXPECT_THROW(hash.Update(digest, 1), EHash);
  }
  EXPECT_TRUE(TCRC32::ClassSelfTest());
  EXPECT_EQ(TCRC32::ClassGetHashSize(), 32);
  EXPECT_EQ(TCRC32::ClassGetAlgorithm(), L"CRC32");
}

}  // namespace
}  // namespace korvane
