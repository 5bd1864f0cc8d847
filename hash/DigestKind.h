// The five digests the program computes, in their fixed order.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

enum class TDigestKind { MD5, SHA1, SHA256, SHA384, SHA512 };

inline constexpr size_t kDigestKinds = 5;

// Which digests to compute, indexed by TDigestKind.
using TDigestSet = std::array<bool, kDigestKinds>;

inline constexpr TDigestKind DigestKindAt(size_t Index) { return static_cast<TDigestKind>(Index); }

// "MD5", "SHA1", "SHA256", "SHA384", "SHA512": the kind's name in the tagged
// digest text and in BSD-style checksum lines.
inline constexpr std::wstring_view DigestKindName(TDigestKind Kind) {
  constexpr std::wstring_view kNames[kDigestKinds] = {L"MD5", L"SHA1", L"SHA256", L"SHA384",
                                                      L"SHA512"};
  return kNames[static_cast<size_t>(Kind)];
}

// "MD5", "SHA-1", "SHA-256", "SHA-384", "SHA-512": a kind as the user reads it.
inline constexpr std::wstring_view DigestKindTitle(TDigestKind Kind) {
  constexpr std::wstring_view kTitles[kDigestKinds] = {L"MD5", L"SHA-1", L"SHA-256", L"SHA-384",
                                                       L"SHA-512"};
  return kTitles[static_cast<size_t>(Kind)];
}

// ".md5", ".sha1", ".sha256", ".sha384", ".sha512": the extension of a
// checksum file of the kind.
inline constexpr std::wstring_view ChecksumFileExtension(TDigestKind Kind) {
  constexpr std::wstring_view kExtensions[kDigestKinds] = {L".md5", L".sha1", L".sha256",
                                                           L".sha384", L".sha512"};
  return kExtensions[static_cast<size_t>(Kind)];
}

// 32, 40, 64, 96 or 128: the length of the kind's digest text.
inline constexpr size_t DigestKindTextLength(TDigestKind Kind) {
  constexpr size_t kLengths[kDigestKinds] = {32, 40, 64, 96, 128};
  return kLengths[static_cast<size_t>(Kind)];
}
