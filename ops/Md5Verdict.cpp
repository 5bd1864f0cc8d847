#include "ops/Md5Verdict.h"

#include <algorithm>

namespace korvane {

std::optional<std::wstring> MD5OfChecksums(const TFileChecksums& checksums) {
  if (checksums.Text.empty()) {
    if (checksums.Size == 0) return std::wstring(kEmptyFileMD5);
    return std::nullopt;
  }
  std::wstring digest = ExtractTaggedDigest(checksums.Text, TDigestKind::MD5);
  // A text without a whole MD5 section is no digest of the file.
  if (digest.size() != kEmptyFileMD5.size()) return std::nullopt;
  return digest;
}

std::optional<std::wstring> ReadFileMD5(const std::wstring& path) noexcept {
  try {
    return MD5OfChecksums(GenerateFileChecksums(path, 0, 0, 0, 0));
  } catch (...) {
    return std::nullopt;
  }
}

THashFieldCheck CheckHashField(std::wstring_view typed) {
  const bool blank = std::all_of(typed.begin(), typed.end(), [](wchar_t c) { return c <= L' '; });
  if (blank) return THashFieldCheck::Empty;
  if (typed.size() != 32) return THashFieldCheck::WrongLength;
  return THashFieldCheck::Ok;
}

std::wstring UpperCaseLatin(std::wstring_view text) {
  std::wstring upper(text);
  for (wchar_t& c : upper) {
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  }
  return upper;
}

TVerifyAnswer JudgeVerify(std::wstring_view digest, std::wstring_view typed) {
  if (digest.empty()) return TVerifyAnswer::Unreadable;
  return UpperCaseLatin(digest) == UpperCaseLatin(typed) ? TVerifyAnswer::Equal
                                                         : TVerifyAnswer::Different;
}

uint32_t CompareExitCode(const std::optional<std::wstring>& first,
                         const std::optional<std::wstring>& second) {
  if (!first && !second) return kBothFilesUnreadableExitCode;
  if (!first) return kFirstFileUnreadableExitCode;
  if (!second) return kSecondFileUnreadableExitCode;
  return *first == *second ? kFilesIdenticalExitCode : kFilesDifferentExitCode;
}

TCompareAnswer CompareAnswerFromExitCode(uint32_t code) {
  switch (code) {
    case kFilesIdenticalExitCode:
      return TCompareAnswer::Identical;
    case kFirstFileUnreadableExitCode:
      return TCompareAnswer::FirstUnreadable;
    case kSecondFileUnreadableExitCode:
      return TCompareAnswer::SecondUnreadable;
    case kBothFilesUnreadableExitCode:
      return TCompareAnswer::BothUnreadable;
    default:
      return TCompareAnswer::Different;
  }
}

}  // namespace korvane
