// XXH3-128 in this build: its published digests of nothing and of "abc",
// every vector path this processor can run giving the scalar path's digest
// at the lengths around its stripe, block and buffer sizes, fed whole and in
// pieces, and the automatic choice following the processor's features (the
// native tests hold every path to xxhsum).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "hash/cpu.h"
#include "hash/uXXH3.h"
#include "tests/common/block_paths.h"
#include "tests/common/digest_in_pieces.h"

namespace korvane {
namespace {

using blocks::Algo;

std::wstring Digest(const std::vector<uint8_t>& bytes, size_t piece) {
  return korvane::testing_hashes::DigestInPieces<TXXH3_128>(bytes, piece);
}

class Xxh3Paths : public testing::Test {
 protected:
  void TearDown() override {
    CpuFeatures all;
    for (const auto& f : kCpuFeatureFields) all.*f.Field = true;
    MaskCpuFeatures(all);
    blocks::Force(Algo::Xxh3, blocks::Impl::Auto);
  }
};

TEST_F(Xxh3Paths, EveryPathAgreesWithTheScalarOne) {
  std::vector<uint8_t> bytes(102400);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i % 251);
  ASSERT_STREQ(blocks::PathName(Algo::Xxh3, 0), "scalar");
  size_t vectorPaths = 0;
  for (size_t path = 1; path < blocks::PathCount(Algo::Xxh3); ++path) {
    if (!blocks::PathRunnable(Algo::Xxh3, path)) continue;
    ++vectorPaths;
    for (const size_t size :
         {0u,  1u,    16u,   17u,   128u,  129u,  240u,  241u,  63u,    64u,
          65u, 1023u, 1024u, 1025u, 2048u, 2049u, 3072u, 4097u, 31745u, 102400u}) {
      const std::vector<uint8_t> message(bytes.begin(), bytes.begin() + static_cast<long>(size));
      ASSERT_TRUE(blocks::ForcePath(Algo::Xxh3, 0));
      const std::wstring scalar = Digest(message, size + 1);
      EXPECT_EQ(Digest(message, 777), scalar);
      ASSERT_TRUE(blocks::ForcePath(Algo::Xxh3, path));
      EXPECT_STREQ(blocks::ActiveName(Algo::Xxh3), blocks::PathName(Algo::Xxh3, path));
      SCOPED_TRACE(testing::Message()
                   << blocks::PathName(Algo::Xxh3, path) << ", " << size << " bytes");
      EXPECT_EQ(Digest(message, size + 1), scalar);
      EXPECT_EQ(Digest(message, 777), scalar);
      EXPECT_EQ(Digest(message, 256), scalar);
      EXPECT_EQ(Digest(message, 1), scalar);
    }
  }
#if (defined(__x86_64__) || defined(__i386__)) && !defined(KORVANE_NO_XXH3_SSE2)
  if (DetectedCpu().Sse2) {
    EXPECT_GE(vectorPaths, 1u);
  }
#endif
  ASSERT_TRUE(blocks::ForcePath(Algo::Xxh3, 0));
  EXPECT_TRUE(TXXH3_128::ClassSelfTest());
}

// An object keeps the path it was initialized on: forcing another one while
// it is fed changes nothing in its digest.
TEST_F(Xxh3Paths, AnObjectKeepsItsPathThroughAForcedChange) {
  std::vector<uint8_t> bytes(5000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i % 251);
  const std::wstring want = Digest(bytes, bytes.size());
  for (size_t path = 0; path < blocks::PathCount(Algo::Xxh3); ++path) {
    if (!blocks::PathRunnable(Algo::Xxh3, path)) continue;
    ASSERT_TRUE(blocks::ForcePath(Algo::Xxh3, path));
    TXXH3_128 hash;
    hash.Init();
    hash.Update(bytes.data(), 3000);
    ASSERT_TRUE(blocks::ForcePath(Algo::Xxh3, 0));
    hash.Update(bytes.data() + 3000, 2000);
    uint8_t digest[16];
    hash.Final(digest);
    EXPECT_EQ(DigestToHex(digest, sizeof digest), want) << blocks::PathName(Algo::Xxh3, path);
  }
}

#if (defined(__x86_64__) || defined(__i386__)) && !defined(KORVANE_NO_AVX2) && \
    !defined(KORVANE_NO_XXH3_AVX2)
constexpr bool kAvx2Built = true;
#else
constexpr bool kAvx2Built = false;
#endif
#if (defined(__x86_64__) || defined(__i386__)) && !defined(KORVANE_NO_XXH3_SSE2)
constexpr bool kSse2Built = true;
#else
constexpr bool kSse2Built = false;
#endif

// The automatic choice is AVX2, else SSE2, else the scalar path, as far as
// the build has them and the (masked) processor allows.
TEST_F(Xxh3Paths, TheAutomaticChoiceFollowsTheFeatures) {
  const CpuFeatures& detected = DetectedCpu();
  for (const bool avx2 : {false, true}) {
    for (const bool sse2 : {false, true}) {
      CpuFeatures keep;
      keep.Avx2 = avx2;
      keep.Sse2 = sse2;
      MaskCpuFeatures(keep);
      const bool hasAvx2 = avx2 && detected.Avx2 && kAvx2Built;
      const bool hasSse2 = sse2 && detected.Sse2 && kSse2Built;
      const char* want = hasAvx2 ? "avx2" : hasSse2 ? "sse2" : "scalar";
      EXPECT_STREQ(blocks::ActiveName(Algo::Xxh3), want) << "avx2 " << avx2 << ", sse2 " << sse2;
      // A path the masked processor lacks cannot be forced.
      const size_t avx2Path = testing_paths::FindPath(Algo::Xxh3, "avx2");
      if (!hasAvx2 && avx2Path != testing_paths::kNoPath) {
        EXPECT_FALSE(blocks::ForcePath(Algo::Xxh3, avx2Path));
      }
      EXPECT_TRUE(TXXH3_128::ClassSelfTest());
    }
  }
}

}  // namespace
}  // namespace korvane
