#include "hash/uDigestRoutines.h"

#include <algorithm>
#include <array>
#include <memory>

#include "hash/UpdateTogether.h"
#include "hash/uMD5.h"
#include "hash/uSHA1.h"
#include "hash/uSHA256.h"
#include "hash/uSHA512.h"
#include "win32/FileViews.h"
#include "win32/GuardedView.h"

namespace {

struct TKindInfo {
  std::wstring_view Name;
  size_t TextLength;
};

constexpr std::array<TKindInfo, 5> kKinds = {{
    {L"MD5", 32},
    {L"SHA1", 40},
    {L"SHA256", 64},
    {L"SHA384", 96},
    {L"SHA512", 128},
}};

const TKindInfo& Info(TDigestKind Kind) { return kKinds[static_cast<size_t>(Kind)]; }

// One requested digest: its kind and its hash object.
struct TSlot {
  TDigestKind Kind;
  std::unique_ptr<THash> Hash;
};

}  // namespace

std::wstring_view DigestTagName(TDigestKind Kind) { return Info(Kind).Name; }

size_t DigestTextLength(TDigestKind Kind) { return Info(Kind).TextLength; }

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
                                int32_t SHA384, int32_t SHA512) {
  // Objects only for what was asked, in the order in which they are fed.
  std::array<TSlot, 5> slots;
  size_t count = 0;
  slots[count++] = {TDigestKind::MD5, std::make_unique<TMD5>()};
  if (SHA1 != 0) slots[count++] = {TDigestKind::SHA1, std::make_unique<TSHA1>()};
  if (SHA256 != 0) slots[count++] = {TDigestKind::SHA256, std::make_unique<TSHA256>()};
  if (SHA384 != 0) slots[count++] = {TDigestKind::SHA384, std::make_unique<TSHA384>()};
  if (SHA512 != 0) slots[count++] = {TDigestKind::SHA512, std::make_unique<TSHA512>()};
  THash* hashes[5] = {};
  for (size_t i = 0; i < count; ++i) {
    slots[i].Hash->Init();
    hashes[i] = slots[i].Hash.get();
  }

  const auto size = static_cast<uint64_t>(File.Size());
  uint64_t offset = 0;
  while (offset < size) {
    const auto length = static_cast<size_t>(std::min<uint64_t>(size - offset, korvane::kViewSize));
    const korvane::FileView view = File.View(offset, length);
    if (!view) return {};
    // Only raw pointers and numbers inside: nothing here needs a destructor.
    const uint8_t* data = view.data();
    const bool read = korvane::ReadViewGuarded(data, length, [&hashes, count, data, length] {
      UpdateTogether(hashes, count, data, static_cast<uint32_t>(length));
    });
    if (!read) return {};
    offset += length;
  }

  std::wstring text;
  for (size_t i = 0; i < count; ++i) {
    uint8_t digest[64];
    slots[i].Hash->Final(digest);
    const size_t bytes = DigestTextLength(slots[i].Kind) / 2;
    AppendTaggedDigest(text, slots[i].Kind, DigestToHex(digest, bytes));
  }
  return text;
}

TFileChecksums GenerateFileChecksums(const std::wstring& Path, int32_t SHA1, int32_t SHA256,
                                     int32_t SHA384, int32_t SHA512) {
  TFileChecksums result;
  korvane::MappedFile file;
  if (!file.Open(Path)) return result;
  result.Size = file.Size();
  if (!file.Map()) return result;
  result.Text = ChecksumMappedFile(file, SHA1, SHA256, SHA384, SHA512);
  return result;
}
