// The body of one XXH3 path: included once by each path's translation unit,
// after it has set XXH_VECTOR and named its table in KORVANE_XXH3_FNS. The
// header is used inline (XXH_INLINE_ALL), so every function of it is local
// to the unit and compiled with the unit's target flags alone.
#pragma once

#define XXH_INLINE_ALL
#include <xxhash.h>

#include "hash/simd_entry.h"
#include "hash/xxh3.h"

namespace korvane::blocks {
namespace {

static_assert(sizeof(XXH3_state_t) <= kXxh3StateBytes);
static_assert(alignof(XXH3_state_t) <= kXxh3StateAlign);

KORVANE_REALIGN_STACK void Reset(void* State) {
  XXH3_128bits_reset(static_cast<XXH3_state_t*>(State));
}

KORVANE_REALIGN_STACK void Update(void* State, const uint8_t* Data, size_t Size) {
  XXH3_128bits_update(static_cast<XXH3_state_t*>(State), Data, Size);
}

KORVANE_REALIGN_STACK void Digest(const void* State, uint8_t* Out16) {
  XXH128_canonical_t canonical;
  XXH128_canonicalFromHash(&canonical,
                           XXH3_128bits_digest(static_cast<const XXH3_state_t*>(State)));
  for (int i = 0; i < 16; ++i) Out16[i] = canonical.digest[i];
}

}  // namespace

extern const Xxh3Fns KORVANE_XXH3_FNS;
const Xxh3Fns KORVANE_XXH3_FNS = {Reset, Update, Digest};

}  // namespace korvane::blocks
