// A digest as a value: its kind and its bytes, the text on demand. Below the
// windows digests travel as these; only the routines whose callers read
// text turn them into it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "hash/DigestKind.h"

namespace korvane {

struct TDigest {
  TDigestKind Kind = TDigestKind::MD5;
  // The first Size() bytes are the digest; the rest are zero.
  std::array<uint8_t, kMostDigestBytes> Bytes{};

  size_t Size() const noexcept { return DigestKindRow(Kind).Bytes; }
  // Two hex digits per byte, nothing between; upper case unless asked.
  std::wstring Hex(bool Upper = true) const;

  bool operator==(const TDigest&) const = default;
};

// The digest that `Hex` spells for `Kind`: exactly the kind's length in hex
// digits of either letter case; none otherwise.
std::optional<TDigest> DigestFromHex(TDigestKind Kind, std::wstring_view Hex);

// One optional digest per kind, indexed by TDigestKind.
using TDigests = std::array<std::optional<TDigest>, kDigestKinds>;

// The digest's upper-case text; empty for none.
inline std::wstring DigestText(const std::optional<TDigest>& Digest) {
  return Digest ? Digest->Hex() : std::wstring();
}

}  // namespace korvane
