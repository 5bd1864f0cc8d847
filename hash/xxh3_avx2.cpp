// XXH3's AVX2 path (this unit alone is compiled with -mavx2).
#if (defined(__x86_64__) || defined(__i386__)) && !defined(KORVANE_NO_AVX2) && \
    !defined(KORVANE_NO_XXH3_AVX2)
#define XXH_VECTOR XXH_AVX2
#define KORVANE_XXH3_FNS kXxh3Avx2
#include "hash/xxh3_path.h"
#endif
