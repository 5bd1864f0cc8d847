// SHA-1 compression with the x86 SHA extensions.
#include <utility>

#include "hash/blocks.h"

#if (defined(__x86_64__) || defined(__i386__)) && !defined(KORVANE_NO_SHA_NI)

#include "hash/sha1_shani_steps.h"

namespace korvane::blocks {
namespace {

template <int... G>
KORVANE_SHA_NI_TARGET [[gnu::always_inline]] inline void AllGroups(
    sha1::Lanes& sha1, std::integer_sequence<int, G...>) {
  (sha1.Group<G>(), ...);
}

}  // namespace

KORVANE_REALIGN_STACK KORVANE_SHA_NI_TARGET void Sha1ShaNi(uint32_t state[5], const uint8_t* data,
                                                           size_t nblocks) {
  sha1::Lanes sha1;
  sha1.Load(state);
  for (; nblocks != 0; --nblocks, data += 64) {
    sha1.Begin(data);
    AllGroups(sha1, std::make_integer_sequence<int, 20>{});
    sha1.End();
  }
  sha1.Store(state);
}

}  // namespace korvane::blocks

#endif
