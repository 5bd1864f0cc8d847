// The digests the program computes, in their fixed order, and the one table
// that says everything the program knows of each: its names, its length,
// its checksum files, its scan variable, its registry choice and the group
// of threads it is fed in. Everything that goes over the kinds reads this
// table; adding a kind is one row here, its hash class in MakeHash, and the
// places a user sees it.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

enum class TDigestKind { MD5, SHA1, SHA256, SHA384, SHA512 };

inline constexpr size_t kDigestKinds = 5;

// Which digests to compute, indexed by TDigestKind: a set of kinds.
using TDigestSet = std::array<bool, kDigestKinds>;

inline constexpr TDigestKind DigestKindAt(size_t Index) { return static_cast<TDigestKind>(Index); }
inline constexpr size_t DigestKindIndex(TDigestKind Kind) { return static_cast<size_t>(Kind); }

// The threads a file's kinds are spread over (DigestCrew.h): the kinds of one
// group are fed together in one pass.
enum class TDigestGroup {
  Narrow,  // 32-bit words: MD5, SHA-1 and SHA-256, fed interleaved
  Wide,    // 64-bit words: SHA-384 and SHA-512, side by side
};

struct TDigestKindRow {
  TDigestKind Id;
  // The name in the tagged digest text and in BSD-style checksum lines.
  std::wstring_view Name;
  // Every spelling a checksum line's tag may give it (Name first): BSD tags
  // and the names OpenSSL 1 and 3 write.
  std::span<const std::wstring_view> Tags;
  // As the user reads it.
  std::wstring_view Title;
  // Bytes of the digest; its text has twice as many hex digits.
  size_t Bytes;
  // The extensions of a checksum file of the kind, the one written first.
  std::span<const std::wstring_view> Extensions;
  // The folder scan's template variable.
  std::wstring_view Variable;
  // The registry value that keeps the File Checksum tab's choice of the
  // kind; empty for a kind the tab does not offer.
  std::wstring_view Choice;
  TDigestGroup Group;
};

namespace digest_kind_detail {
inline constexpr std::wstring_view kMd5Tags[] = {L"MD5"};
inline constexpr std::wstring_view kSha1Tags[] = {L"SHA1", L"SHA-1"};
inline constexpr std::wstring_view kSha256Tags[] = {L"SHA256", L"SHA2-256", L"SHA-256"};
inline constexpr std::wstring_view kSha384Tags[] = {L"SHA384", L"SHA2-384", L"SHA-384"};
inline constexpr std::wstring_view kSha512Tags[] = {L"SHA512", L"SHA2-512", L"SHA-512"};
inline constexpr std::wstring_view kMd5Extensions[] = {L".md5"};
inline constexpr std::wstring_view kSha1Extensions[] = {L".sha1"};
inline constexpr std::wstring_view kSha256Extensions[] = {L".sha256"};
inline constexpr std::wstring_view kSha384Extensions[] = {L".sha384"};
inline constexpr std::wstring_view kSha512Extensions[] = {L".sha512"};
}  // namespace digest_kind_detail

inline constexpr std::array<TDigestKindRow, kDigestKinds> kDigestKindTable = {{
    {TDigestKind::MD5, L"MD5", digest_kind_detail::kMd5Tags, L"MD5", 16,
     digest_kind_detail::kMd5Extensions, L"%MD5%", L"MD5", TDigestGroup::Narrow},
    {TDigestKind::SHA1, L"SHA1", digest_kind_detail::kSha1Tags, L"SHA-1", 20,
     digest_kind_detail::kSha1Extensions, L"%SHA1%", L"SHA1", TDigestGroup::Narrow},
    {TDigestKind::SHA256, L"SHA256", digest_kind_detail::kSha256Tags, L"SHA-256", 32,
     digest_kind_detail::kSha256Extensions, L"%SHA256%", L"SHA256", TDigestGroup::Narrow},
    {TDigestKind::SHA384, L"SHA384", digest_kind_detail::kSha384Tags, L"SHA-384", 48,
     digest_kind_detail::kSha384Extensions, L"%SHA384%", L"SHA384", TDigestGroup::Wide},
    {TDigestKind::SHA512, L"SHA512", digest_kind_detail::kSha512Tags, L"SHA-512", 64,
     digest_kind_detail::kSha512Extensions, L"%SHA512%", L"SHA512", TDigestGroup::Wide},
}};

// The largest digest of any kind, in bytes.
inline constexpr size_t kMostDigestBytes = [] {
  size_t most = 0;
  for (const TDigestKindRow& row : kDigestKindTable) most = row.Bytes > most ? row.Bytes : most;
  return most;
}();

inline constexpr const TDigestKindRow& DigestKindRow(TDigestKind Kind) {
  return kDigestKindTable[DigestKindIndex(Kind)];
}

// "MD5", "SHA1", "SHA256", "SHA384", "SHA512": the kind's name in the tagged
// digest text and in BSD-style checksum lines.
inline constexpr std::wstring_view DigestKindName(TDigestKind Kind) {
  return DigestKindRow(Kind).Name;
}

// "MD5", "SHA-1", "SHA-256", "SHA-384", "SHA-512": a kind as the user reads it.
inline constexpr std::wstring_view DigestKindTitle(TDigestKind Kind) {
  return DigestKindRow(Kind).Title;
}

// ".md5", ".sha1", ".sha256", ".sha384", ".sha512": the extension a checksum
// file of the kind is written with.
inline constexpr std::wstring_view ChecksumFileExtension(TDigestKind Kind) {
  return DigestKindRow(Kind).Extensions.front();
}

// 32, 40, 64, 96 or 128: the length of the kind's digest text.
inline constexpr size_t DigestKindTextLength(TDigestKind Kind) {
  return DigestKindRow(Kind).Bytes * 2;
}

// The kinds whose digest text has `Length` hex digits.
inline constexpr TDigestSet DigestKindsOfLength(size_t Length) {
  TDigestSet kinds{};
  for (const TDigestKindRow& row : kDigestKindTable) {
    kinds[DigestKindIndex(row.Id)] = row.Bytes * 2 == Length;
  }
  return kinds;
}

// How many kinds a set holds.
inline constexpr size_t DigestKindCount(const TDigestSet& Kinds) {
  size_t count = 0;
  for (const bool on : Kinds) count += on ? 1 : 0;
  return count;
}

// Whether every kind of `Wanted` is in `Had`.
inline constexpr bool DigestKindsCover(const TDigestSet& Had, const TDigestSet& Wanted) {
  for (size_t i = 0; i < kDigestKinds; ++i) {
    if (Wanted[i] && !Had[i]) return false;
  }
  return true;
}

// The set holding only `Kind`.
inline constexpr TDigestSet OnlyDigestKind(TDigestKind Kind) {
  TDigestSet kinds{};
  kinds[DigestKindIndex(Kind)] = true;
  return kinds;
}
