// The answers of the Verify Checksum and Compare Files tabs: a file's MD5
// digest text as the two tabs judge it, the checks of the typed hash, and the
// Compare worker's exit code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "hash/uDigestRoutines.h"

namespace korvane {

// The MD5 digest text of zero bytes.
inline constexpr std::wstring_view kEmptyFileMD5 = L"D41D8CD98F00B204E9800998ECF8427E";

// The MD5 digest text of a file read by GenerateFileChecksums, or none when
// the file could not be read whole. An empty file cannot be mapped and so has
// an empty tagged text, but it was read: its size was reported as 0, and its
// digest is that of zero bytes.
std::optional<std::wstring> MD5OfChecksums(const TFileChecksums& checksums);

// MD5OfChecksums of the named file; none also when reading it raises (out
// of memory, a failing hash object).
std::optional<std::wstring> ReadFileMD5(const std::wstring& path) noexcept;

// The typed hash, checked before a Verify starts.
enum class THashFieldCheck {
  Ok,
  Empty,        // nothing but characters up to U+0020
  WrongLength,  // not exactly 32 UTF-16 code units as typed
};
THashFieldCheck CheckHashField(std::wstring_view typed);

// `text` with the letters a to z made upper case and nothing else changed.
std::wstring UpperCaseLatin(std::wstring_view text);

enum class TVerifyAnswer { Equal, Different, Unreadable };

// `digest` is the Verify worker's result: the file's MD5 digest text, or the
// empty text when the file could not be read. Letter case does not count;
// the typed text is compared as it stands, untrimmed.
TVerifyAnswer JudgeVerify(std::wstring_view digest, std::wstring_view typed);

// The Compare worker's exit codes.
inline constexpr uint32_t kFilesIdenticalExitCode = 4919;
inline constexpr uint32_t kFilesDifferentExitCode = 0;
inline constexpr uint32_t kFirstFileUnreadableExitCode = 1;
inline constexpr uint32_t kSecondFileUnreadableExitCode = 2;
inline constexpr uint32_t kBothFilesUnreadableExitCode = 3;

// Two files are identical when both were read and their MD5 digests are the
// same; a file that could not be read is never identical to anything.
uint32_t CompareExitCode(const std::optional<std::wstring>& first,
                         const std::optional<std::wstring>& second);

enum class TCompareAnswer {
  Identical,
  Different,
  FirstUnreadable,
  SecondUnreadable,
  BothUnreadable,
};

// Any code other than those above (none should occur) counts as different.
TCompareAnswer CompareAnswerFromExitCode(uint32_t code);

}  // namespace korvane
