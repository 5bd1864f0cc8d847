// XXH3's portable path: the header's scalar accumulation.
#define XXH_VECTOR XXH_SCALAR
#define KORVANE_XXH3_FNS kXxh3Scalar
#include "hash/xxh3_path.h"
