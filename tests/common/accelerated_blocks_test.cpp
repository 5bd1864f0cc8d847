// The accelerated block functions against the portable ones, on random states
// and data: block counts that take different paths through a kernel (the
// SHA-512 kernel works on pairs of blocks, so odd and even counts differ), and
// data that is not aligned. Runs natively and in both Windows builds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "hash/blocks.h"
#include "tests/common/block_paths.h"

#if defined(__x86_64__) || defined(__i386__)

namespace {

using korvane::blocks::Algo;

constexpr size_t kCounts[] = {0, 1, 2, 3, 4, 5, 8, 17};
constexpr size_t kOffsets[] = {0, 1, 7};

template <class Word>
std::vector<Word> RandomWords(std::mt19937& rng, size_t n) {
  std::vector<Word> words(n);
  for (auto& w : words) w = static_cast<Word>((uint64_t(rng()) << 32) | rng());
  return words;
}

std::vector<uint8_t> RandomBytes(std::mt19937& rng, size_t n) {
  std::vector<uint8_t> bytes(n);
  for (auto& b : bytes) b = static_cast<uint8_t>(rng());
  return bytes;
}

template <class Word>
void ExpectSameAsPortable(const char* name, Algo algo, const char* path, size_t stateWords,
                          size_t blockSize, void (*portable)(Word*, const uint8_t*, size_t),
                          void (*fast)(Word*, const uint8_t*, size_t)) {
  if (!korvane::testing_paths::Runs(algo, path)) {
    std::printf("%s: the %s path is not available here\n", name, path);
    return;
  }
  std::mt19937 rng(20240611);
  for (size_t nblocks : kCounts) {
    for (size_t offset : kOffsets) {
      SCOPED_TRACE(testing::Message() << name << " nblocks=" << nblocks << " offset=" << offset);
      std::vector<Word> expected = RandomWords<Word>(rng, stateWords);
      std::vector<Word> actual = expected;
      std::vector<uint8_t> buffer = RandomBytes(rng, offset + nblocks * blockSize);
      const std::vector<uint8_t> input = buffer;
      portable(expected.data(), buffer.data() + offset, nblocks);
      fast(actual.data(), buffer.data() + offset, nblocks);
      EXPECT_EQ(expected, actual);
      EXPECT_EQ(input, buffer) << "the input was written to";
    }
  }
}

TEST(AcceleratedBlocks, MatchPortableOnRandomStatesAndData) {
  using namespace korvane::blocks;
#if !defined(KORVANE_NO_MD5_FAST)
  ExpectSameAsPortable<uint32_t>("md5", Algo::Md5, "scheduled", 4, 64, Md5Portable, Md5Fast);
#endif
#if !defined(KORVANE_NO_SHA_NI)
  ExpectSameAsPortable<uint32_t>("sha1", Algo::Sha1, "sha-ni", 5, 64, Sha1Portable, Sha1ShaNi);
  ExpectSameAsPortable<uint32_t>("sha256", Algo::Sha256, "sha-ni", 8, 64, Sha256Portable,
                                 Sha256ShaNi);
#endif
#if !defined(KORVANE_NO_AVX2) && !defined(KORVANE_NO_SHA1_AVX2)
  ExpectSameAsPortable<uint32_t>("sha1", Algo::Sha1, "avx2", 5, 64, Sha1Portable, Sha1Avx2);
#endif
#if !defined(KORVANE_NO_SSSE3) && !defined(KORVANE_NO_SHA1_SSSE3)
  ExpectSameAsPortable<uint32_t>("sha1", Algo::Sha1, "ssse3", 5, 64, Sha1Portable, Sha1Ssse3);
#endif
#if !defined(KORVANE_NO_AVX2) && !defined(KORVANE_NO_SHA256_AVX2)
  ExpectSameAsPortable<uint32_t>("sha256", Algo::Sha256, "avx2", 8, 64, Sha256Portable, Sha256Avx2);
#endif
#if !defined(KORVANE_NO_SSSE3) && !defined(KORVANE_NO_SHA256_SSSE3)
  ExpectSameAsPortable<uint32_t>("sha256", Algo::Sha256, "ssse3", 8, 64, Sha256Portable,
                                 Sha256Ssse3);
#endif
#if !defined(KORVANE_NO_AVX2)
  ExpectSameAsPortable<uint64_t>("sha512", Algo::Sha512, "avx2", 8, 128, Sha512Portable,
                                 Sha512Avx2);
#endif
#if !defined(KORVANE_NO_AVX2) && !defined(KORVANE_NO_FUSED_SHA512)
  ExpectSameAsPortable<uint64_t>("sha512", Algo::Sha512, "avx2-vector", 8, 128, Sha512Portable,
                                 Sha512VectorAvx2);
#endif
}

#if !defined(KORVANE_NO_SHA_NI) && !defined(KORVANE_NO_INTERLEAVED)
// Every state given to the interleaved function, in every combination of the
// three (a null one is left out and must not be touched), comes out as a
// separate portable run over the same bytes would leave it.
TEST(AcceleratedBlocks, InterleavedMd5Sha1Sha256MatchSeparatePortableRuns) {
  if (!korvane::testing_paths::Runs(Algo::Sha1, "sha-ni")) GTEST_SKIP() << "no SHA extensions here";
  std::mt19937 rng(11);
  for (int which = 1; which < 8; ++which) {
    const bool md5 = (which & 1) != 0, sha1 = (which & 2) != 0, sha256 = (which & 4) != 0;
    for (size_t nblocks : kCounts) {
      for (size_t offset : kOffsets) {
        SCOPED_TRACE(testing::Message() << "md5=" << md5 << " sha1=" << sha1 << " sha256=" << sha256
                                        << " nblocks=" << nblocks << " offset=" << offset);
        const std::vector<uint32_t> start5 = RandomWords<uint32_t>(rng, 4);
        const std::vector<uint32_t> start1 = RandomWords<uint32_t>(rng, 5);
        const std::vector<uint32_t> start256 = RandomWords<uint32_t>(rng, 8);
        std::vector<uint32_t> expected5 = start5, expected1 = start1, expected256 = start256;
        std::vector<uint32_t> s5 = start5, s1 = start1, s256 = start256;
        std::vector<uint8_t> buffer = RandomBytes(rng, offset + nblocks * 64);
        const std::vector<uint8_t> input = buffer;
        const uint8_t* data = buffer.data() + offset;
        if (md5) korvane::blocks::Md5Portable(expected5.data(), data, nblocks);
        if (sha1) korvane::blocks::Sha1Portable(expected1.data(), data, nblocks);
        if (sha256) korvane::blocks::Sha256Portable(expected256.data(), data, nblocks);
        korvane::blocks::Md5Sha1Sha256Interleaved(md5 ? s5.data() : nullptr,
                                                  sha1 ? s1.data() : nullptr,
                                                  sha256 ? s256.data() : nullptr, data, nblocks);
        EXPECT_EQ(expected5, s5);
        EXPECT_EQ(expected1, s1);
        EXPECT_EQ(expected256, s256);
        EXPECT_EQ(input, buffer) << "the input was written to";
      }
    }
  }
}
#endif

#if !defined(KORVANE_NO_AVX2) && !defined(KORVANE_NO_FUSED_SHA512)
// Both states of the fused function must come out as two separate portable
// runs over the same bytes would leave them.
TEST(AcceleratedBlocks, FusedSha384And512MatchesTwoPortableRuns) {
  if (!korvane::testing_paths::Runs(Algo::Sha512, "avx2")) GTEST_SKIP() << "no AVX2 here";
  std::mt19937 rng(7);
  for (size_t nblocks : kCounts) {
    for (size_t offset : kOffsets) {
      SCOPED_TRACE(testing::Message() << "nblocks=" << nblocks << " offset=" << offset);
      std::vector<uint64_t> expected384 = RandomWords<uint64_t>(rng, 8);
      std::vector<uint64_t> expected512 = RandomWords<uint64_t>(rng, 8);
      std::vector<uint64_t> s384 = expected384;
      std::vector<uint64_t> s512 = expected512;
      const std::vector<uint8_t> buffer = RandomBytes(rng, offset + nblocks * 128);
      const uint8_t* data = buffer.data() + offset;
      korvane::blocks::Sha512Portable(expected384.data(), data, nblocks);
      korvane::blocks::Sha512Portable(expected512.data(), data, nblocks);
      korvane::blocks::Sha384And512Avx2(s384.data(), s512.data(), data, nblocks);
      EXPECT_EQ(expected384, s384);
      EXPECT_EQ(expected512, s512);
    }
  }
}

#endif

}  // namespace

#endif
