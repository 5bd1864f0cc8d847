// The five digests the program computes, in their fixed order.
#pragma once

#include <array>
#include <cstddef>

enum class TDigestKind { MD5, SHA1, SHA256, SHA384, SHA512 };

inline constexpr size_t kDigestKinds = 5;

// Which digests to compute, indexed by TDigestKind.
using TDigestSet = std::array<bool, kDigestKinds>;

inline constexpr TDigestKind DigestKindAt(size_t Index) { return static_cast<TDigestKind>(Index); }
