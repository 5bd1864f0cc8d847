#include "hash/uDigestRoutines.h"

#include <array>

#include "hash/FileDigest.h"
#include "hash/uHash.h"
#include "win32/FileViews.h"

std::wstring_view DigestTagName(TDigestKind Kind) { return DigestKindName(Kind); }

size_t DigestTextLength(TDigestKind Kind) { return DigestKindTextLength(Kind); }

void AppendTaggedDigest(std::wstring& Text, TDigestKind Kind, std::wstring_view Digest) {
  const std::wstring_view name = DigestTagName(Kind);
  Text.append(L"[").append(name).append(L"]");
  Text.append(Digest);
  Text.append(L"[/").append(name).append(L"]");
}

std::wstring ExtractTaggedDigest(std::wstring_view Text, std::wstring_view OpenTag, size_t Length) {
  const size_t at = Text.find(OpenTag);
  if (OpenTag.empty() || at == std::wstring_view::npos) return {};
  return std::wstring(Text.substr(at + OpenTag.size(), Length));
}

std::wstring ExtractTaggedDigest(std::wstring_view Text, TDigestKind Kind) {
  std::wstring tag = L"[";
  tag.append(DigestTagName(Kind)).append(L"]");
  return ExtractTaggedDigest(Text, tag, DigestTextLength(Kind));
}

namespace {

TDigestSet KindsOf(int32_t SHA1, int32_t SHA256, int32_t SHA384, int32_t SHA512) {
  return {true, SHA1 != 0, SHA256 != 0, SHA384 != 0, SHA512 != 0};
}

std::wstring TaggedText(const TDigestSet& kinds, const korvane::FileDigests& digests) {
  if (digests.End != korvane::FileDigestEnd::Complete) return {};
  std::wstring text;
  for (size_t i = 0; i < kDigestKinds; ++i) {
    if (kinds[i]) AppendTaggedDigest(text, DigestKindAt(i), digests.Digests[i]->Hex());
  }
  return text;
}

TFileChecksums ChecksumsAtPath(const std::wstring& path, const TDigestSet& kinds,
                               korvane::FileDigestHooks& hooks, korvane::FileReadBuffer* buffer,
                               std::optional<int64_t> listedSize,
                               korvane::DigestCrew* crew = nullptr) {
  const korvane::PathDigests got =
      korvane::DigestFileAtPath(path, kinds, hooks, buffer, listedSize, crew);
  return TFileChecksums{TaggedText(kinds, got), got.Size};
}

}  // namespace

std::wstring ChecksumMappedFile(const korvane::MappedFile& File, int32_t SHA1, int32_t SHA256,
                                int32_t SHA384, int32_t SHA512, korvane::FileDigestHooks& Hooks) {
  const TDigestSet kinds = KindsOf(SHA1, SHA256, SHA384, SHA512);
  return TaggedText(kinds, korvane::DigestMappedFile(File, kinds, Hooks));
}

std::wstring ChecksumMappedFile(const korvane::MappedFile& File, int32_t SHA1, int32_t SHA256,
                                int32_t SHA384, int32_t SHA512) {
  korvane::FileDigestHooks none;
  return ChecksumMappedFile(File, SHA1, SHA256, SHA384, SHA512, none);
}

TFileChecksums GenerateFileChecksums(const std::wstring& Path, int32_t SHA1, int32_t SHA256,
                                     int32_t SHA384, int32_t SHA512,
                                     korvane::FileDigestHooks& Hooks) {
  return ChecksumsAtPath(Path, KindsOf(SHA1, SHA256, SHA384, SHA512), Hooks, nullptr, std::nullopt);
}

TFileChecksums GenerateFileChecksums(const std::wstring& Path, int32_t SHA1, int32_t SHA256,
                                     int32_t SHA384, int32_t SHA512,
                                     korvane::FileDigestHooks& Hooks,
                                     korvane::FileReadBuffer& Buffer,
                                     std::optional<int64_t> ListedSize, korvane::DigestCrew* Crew) {
  return ChecksumsAtPath(Path, KindsOf(SHA1, SHA256, SHA384, SHA512), Hooks, &Buffer, ListedSize,
                         Crew);
}

TFileChecksums GenerateFileChecksums(const std::wstring& Path, int32_t SHA1, int32_t SHA256,
                                     int32_t SHA384, int32_t SHA512) {
  korvane::FileDigestHooks none;
  return GenerateFileChecksums(Path, SHA1, SHA256, SHA384, SHA512, none);
}
