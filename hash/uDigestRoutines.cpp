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

std::wstring ChecksumMappedFile(const korvane::MappedFile& File, int32_t SHA1, int32_t SHA256,
                                int32_t SHA384, int32_t SHA512, korvane::FileDigestHooks& Hooks) {
  const TDigestSet kinds = {true, SHA1 != 0, SHA256 != 0, SHA384 != 0, SHA512 != 0};
  const korvane::FileDigests digests = korvane::DigestMappedFile(File, kinds, Hooks);
  if (digests.End != korvane::FileDigestEnd::Complete) return {};
  std::wstring text;
  for (size_t i = 0; i < kDigestKinds; ++i) {
    if (kinds[i]) AppendTaggedDigest(text, DigestKindAt(i), digests.Text[i]);
  }
  return text;
}

std::wstring ChecksumMappedFile(const korvane::MappedFile& File, int32_t SHA1, int32_t SHA256,
                                int32_t SHA384, int32_t SHA512) {
  korvane::FileDigestHooks none;
  return ChecksumMappedFile(File, SHA1, SHA256, SHA384, SHA512, none);
}

TFileChecksums GenerateFileChecksums(const std::wstring& Path, int32_t SHA1, int32_t SHA256,
                                     int32_t SHA384, int32_t SHA512,
                                     korvane::FileDigestHooks& Hooks) {
  TFileChecksums result;
  korvane::MappedFile file;
  if (!file.Open(Path)) return result;
  result.Size = file.Size();
  if (!file.Map()) return result;
  result.Text = ChecksumMappedFile(file, SHA1, SHA256, SHA384, SHA512, Hooks);
  return result;
}

TFileChecksums GenerateFileChecksums(const std::wstring& Path, int32_t SHA1, int32_t SHA256,
                                     int32_t SHA384, int32_t SHA512) {
  korvane::FileDigestHooks none;
  return GenerateFileChecksums(Path, SHA1, SHA256, SHA384, SHA512, none);
}
