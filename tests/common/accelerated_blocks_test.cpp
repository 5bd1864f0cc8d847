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

namespace {

using korvane::blocks::Algo;

struct Kernel {
  const char* name;
  Algo algo;
  size_t blockSize;
  size_t stateBytes;
  void (*portable)(void* state, const uint8_t* data, size_t nblocks);
  void (*fast)(void* state, const uint8_t* data, size_t nblocks);
};

template <class Word, void (*Fn)(Word*, const uint8_t*, size_t)>
void Erased(void* state, const uint8_t* data, size_t nblocks) {
  Fn(static_cast<Word*>(state), data, nblocks);
}

#if defined(__x86_64__) || defined(__i386__)
const Kernel kKernels[] = {
    {"md5", Algo::Md5, 64, 16, Erased<uint32_t, korvane::blocks::Md5Portable>,
     Erased<uint32_t, korvane::blocks::Md5Fast>},
    {"sha1", Algo::Sha1, 64, 20, Erased<uint32_t, korvane::blocks::Sha1Portable>,
     Erased<uint32_t, korvane::blocks::Sha1ShaNi>},
    {"sha256", Algo::Sha256, 64, 32, Erased<uint32_t, korvane::blocks::Sha256Portable>,
     Erased<uint32_t, korvane::blocks::Sha256ShaNi>},
    {"sha512", Algo::Sha512, 128, 64, Erased<uint64_t, korvane::blocks::Sha512Portable>,
     Erased<uint64_t, korvane::blocks::Sha512Avx2>},
};
#endif

std::vector<uint8_t> RandomBytes(std::mt19937& rng, size_t n) {
  std::vector<uint8_t> bytes(n);
  for (auto& b : bytes) b = static_cast<uint8_t>(rng());
  return bytes;
}

#if defined(__x86_64__) || defined(__i386__)
TEST(AcceleratedBlocks, MatchPortableOnRandomStatesAndData) {
  std::mt19937 rng(20240611);
  for (const Kernel& k : kKernels) {
    if (!korvane::blocks::AcceleratedAvailable(k.algo)) {
      std::printf("%s: accelerated path not available here\n", k.name);
      continue;
    }
    for (size_t nblocks : {0, 1, 2, 3, 4, 5, 8, 17}) {
      for (size_t offset : {0, 1, 7}) {
        SCOPED_TRACE(testing::Message()
                     << k.name << " nblocks=" << nblocks << " offset=" << offset);
        const std::vector<uint8_t> start = RandomBytes(rng, k.stateBytes);
        std::vector<uint8_t> buffer = RandomBytes(rng, offset + nblocks * k.blockSize);
        const std::vector<uint8_t> input = buffer;
        // Over-aligned copies of the state, as the hash classes hold them.
        alignas(16) uint8_t expectedState[64];
        alignas(16) uint8_t actualState[64];
        std::memcpy(expectedState, start.data(), k.stateBytes);
        std::memcpy(actualState, start.data(), k.stateBytes);
        k.portable(expectedState, buffer.data() + offset, nblocks);
        k.fast(actualState, buffer.data() + offset, nblocks);
        EXPECT_EQ(0, std::memcmp(expectedState, actualState, k.stateBytes));
        EXPECT_EQ(input, buffer) << "the input was written to";
      }
    }
  }
}
#endif
}  // namespace
