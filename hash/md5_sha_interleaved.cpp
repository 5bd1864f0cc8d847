// MD5, SHA-1 and SHA-256 of the same blocks in one pass. Each of the three is
// bound by its own dependency chain: MD5 by its scalar integer steps, SHA-1
// and SHA-256 by the latency of the SHA extensions' round instructions on the
// vector units. Run one after another, each leaves the other units idle;
// interleaved block by block, the three chains overlap.
#include <utility>

#include "hash/blocks.h"

#if (defined(__x86_64__) || defined(__i386__)) && !defined(KORVANE_NO_SHA_NI) && \
    !defined(KORVANE_NO_INTERLEAVED)

#include "hash/md5_steps.h"
#include "hash/sha1_shani_steps.h"
#include "hash/sha256_shani_steps.h"

namespace korvane::blocks {
namespace {

// A block is cut into 16 slices: four MD5 steps, one group of SHA-256 rounds
// and one or two of the 20 SHA-1 groups each (SHA-1 group g goes to slice
// floor(4g / 5)).
constexpr int FirstSha1Group(int slice) { return (5 * slice + 3) / 4; }

template <bool kMd5, bool kSha1, bool kSha256>
struct Interleaved {
  md5::Lanes md5;
  sha1::Lanes sha1;
  sha256::Lanes sha256;

  template <int S>
  KORVANE_SHA_NI_TARGET [[gnu::always_inline]] inline void Slice() {
    if constexpr (kMd5) md5.FourSteps<S>();
    if constexpr (kSha256) sha256.Group<S>();
    if constexpr (kSha1) {
      constexpr int first = FirstSha1Group(S);
      sha1.Group<first>();
      if constexpr (FirstSha1Group(S + 1) - first == 2) sha1.Group<first + 1>();
    }
  }

  template <int... S>
  KORVANE_SHA_NI_TARGET [[gnu::always_inline]] inline void Block(const uint8_t* block,
                                                                 std::integer_sequence<int, S...>) {
    if constexpr (kMd5) md5.Begin(block);
    if constexpr (kSha1) sha1.Begin(block);
    if constexpr (kSha256) sha256.Begin(block);
    (Slice<S>(), ...);
    if constexpr (kMd5) md5.End();
    if constexpr (kSha1) sha1.End();
    if constexpr (kSha256) sha256.End();
  }
};

static_assert(FirstSha1Group(0) == 0 && FirstSha1Group(16) == 20);

template <bool kMd5, bool kSha1, bool kSha256>
KORVANE_REALIGN_STACK KORVANE_SHA_NI_TARGET void Run(uint32_t* md5State, uint32_t* sha1State,
                                                     uint32_t* sha256State, const uint8_t* data,
                                                     size_t nblocks) {
  Interleaved<kMd5, kSha1, kSha256> lanes;
  if constexpr (kMd5) lanes.md5.Load(md5State);
  if constexpr (kSha1) lanes.sha1.Load(sha1State);
  if constexpr (kSha256) lanes.sha256.Load(sha256State);
  for (; nblocks != 0; --nblocks, data += 64) {
    lanes.Block(data, std::make_integer_sequence<int, 16>{});
  }
  if constexpr (kMd5) lanes.md5.Store(md5State);
  if constexpr (kSha1) lanes.sha1.Store(sha1State);
  if constexpr (kSha256) lanes.sha256.Store(sha256State);
}

}  // namespace

void Md5Sha1Sha256Interleaved(uint32_t md5[4], uint32_t sha1[5], uint32_t sha256[8],
                              const uint8_t* data, size_t nblocks) {
  const int which = (md5 != nullptr ? 4 : 0) | (sha1 != nullptr ? 2 : 0) | (sha256 != nullptr);
  switch (which) {
    case 7:
      return Run<true, true, true>(md5, sha1, sha256, data, nblocks);
    case 6:
      return Run<true, true, false>(md5, sha1, sha256, data, nblocks);
    case 5:
      return Run<true, false, true>(md5, sha1, sha256, data, nblocks);
    case 3:
      return Run<false, true, true>(md5, sha1, sha256, data, nblocks);
    case 4:
      return Run<true, false, false>(md5, sha1, sha256, data, nblocks);
    case 2:
      return Run<false, true, false>(md5, sha1, sha256, data, nblocks);
    case 1:
      return Run<false, false, true>(md5, sha1, sha256, data, nblocks);
  }
}

}  // namespace korvane::blocks

#endif
