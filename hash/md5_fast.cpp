// MD5 compression, scalar, arranged for the shortest dependency chain (see
// hash/md5_steps.h).
#include <utility>

#include "hash/blocks.h"

#if (defined(__x86_64__) || defined(__i386__)) && !defined(KORVANE_NO_MD5_FAST)

#include "hash/md5_steps.h"

namespace korvane::blocks {
namespace {

template <int... Q>
[[gnu::always_inline]] inline void AllSteps(md5::Lanes& md5, std::integer_sequence<int, Q...>) {
  (md5.FourSteps<Q>(), ...);
}

}  // namespace

void Md5Fast(uint32_t state[4], const uint8_t* data, size_t nblocks) {
  md5::Lanes md5;
  md5.Load(state);
  for (; nblocks != 0; --nblocks, data += 64) {
    md5.Begin(data);
    AllSteps(md5, std::make_integer_sequence<int, 16>{});
    md5.End();
  }
  md5.Store(state);
}

}  // namespace korvane::blocks

#endif
