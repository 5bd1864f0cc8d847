// XXH3's SSE2 path (compiled with -msse2 in the i386 build, whose baseline
// has no SSE2; the x86-64 baseline has it).
#if (defined(__x86_64__) || defined(__i386__)) && !defined(KORVANE_NO_XXH3_SSE2)
#define XXH_VECTOR XXH_SSE2
#define KORVANE_XXH3_FNS kXxh3Sse2
#include "hash/xxh3_path.h"
#endif
