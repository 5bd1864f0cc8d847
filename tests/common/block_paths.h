// The block-function paths of a build, for tests that run every one of them.
#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

#include "hash/blocks.h"

namespace korvane::testing_paths {

inline constexpr size_t kNoPath = static_cast<size_t>(-1);

// The index of the path named `name` of `algo`, kNoPath when this build has
// none of that name.
inline size_t FindPath(blocks::Algo algo, std::string_view name) {
  for (size_t i = 0; i < blocks::PathCount(algo); ++i) {
    if (name == blocks::PathName(algo, i)) return i;
  }
  return kNoPath;
}

// Compiled in and runnable on this processor.
inline bool Runs(blocks::Algo algo, std::string_view name) {
  const size_t i = FindPath(algo, name);
  return i != kNoPath && blocks::PathRunnable(algo, i);
}

// "sha-ni" as a test name part: "ShaNi".
inline std::string TestNamePart(std::string_view name) {
  std::string out;
  bool upper = true;
  for (char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
      upper = true;
      continue;
    }
    out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    upper = false;
  }
  return out;
}

}  // namespace korvane::testing_paths
