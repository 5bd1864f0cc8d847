// SHA-256 compression with the x86 SHA extensions.
#include <utility>

#include "hash/blocks.h"

#if (defined(__x86_64__) || defined(__i386__)) && !defined(KORVANE_NO_SHA_NI)

#include "hash/sha256_shani_steps.h"

namespace korvane::blocks {
namespace {

template <int... G>
KORVANE_SHA_NI_TARGET [[gnu::always_inline]] inline void AllGroups(
    sha256::Lanes& sha256, std::integer_sequence<int, G...>) {
  (sha256.Group<G>(), ...);
}

}  // namespace

KORVANE_REALIGN_STACK KORVANE_SHA_NI_TARGET void Sha256ShaNi(uint32_t state[8], const uint8_t* data,
                                                             size_t nblocks) {
  sha256::Lanes sha256;
  sha256.Load(state);
  for (; nblocks != 0; --nblocks, data += 64) {
    sha256.Begin(data);
    AllGroups(sha256, std::make_integer_sequence<int, 16>{});
    sha256.End();
  }
  sha256.Store(state);
}

}  // namespace korvane::blocks

#endif
