// BLAKE3 in this build: the published digest of nothing, and every vector
// path this processor can run giving the portable path's digest at the
// lengths around the block and chunk sizes (the native tests hold the
// portable path to b3sum).
#include <gtest/gtest.h>

#include <vector>

#include "hash/uBLAKE3.h"
#include "tests/common/digest_in_pieces.h"

namespace korvane {
namespace {

std::wstring Digest(const std::vector<uint8_t>& bytes, size_t piece) {
  return korvane::testing_hashes::DigestInPieces<TBLAKE3>(bytes, piece);
}

TEST(Blake3Paths, EveryPathAgreesWithThePortableOne) {
  EXPECT_TRUE(TBLAKE3::ClassSelfTest());
  const uint32_t detected = DetectedBlake3Features();
  std::vector<uint8_t> bytes(102400);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i % 251);
  for (const size_t size :
       {0u, 1u, 63u, 64u, 65u, 1023u, 1024u, 1025u, 2048u, 2049u, 3072u, 4097u, 31745u, 102400u}) {
    const std::vector<uint8_t> message(bytes.begin(), bytes.begin() + static_cast<long>(size));
    ForceBlake3Features(0);
    const std::wstring portable = Digest(message, size + 1);
    for (const uint32_t feature : {kBlake3Sse2, kBlake3Sse41, kBlake3Avx2, kBlake3Avx512F}) {
      if ((detected & feature) == 0) continue;
      ForceBlake3Features(detected & ((feature << 1) - 1));
      SCOPED_TRACE(testing::Message() << "feature " << feature << ", " << size << " bytes");
      EXPECT_EQ(Digest(message, size + 1), portable);
      EXPECT_EQ(Digest(message, 777), portable);
    }
  }
  ForceBlake3Features(~0u);
}

}  // namespace
}  // namespace korvane
