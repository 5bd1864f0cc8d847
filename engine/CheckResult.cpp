#include "engine/CheckResult.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

namespace korvane {

TCheckResult CompareDigests(const TDigest& Actual, const TDigest& Expected) {
  return Actual == Expected ? TCheckResult::OK : TCheckResult::FAILED;
}

bool IsMissingError(uint32_t OpenError) {
#ifdef _WIN32
  switch (OpenError) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return true;
    default:
      return false;
  }
#else
  return OpenError == ENOENT || OpenError == ENOTDIR;
#endif
}

TCheckResult JudgeDigestResult(const TDigestResult& Result, const TDigest& Expected) {
  if (!Result.Opened()) {
    if (Result.NotAFile) return TCheckResult::NOT_CHECKED;
    return Result.OpenError && IsMissingError(*Result.OpenError) ? TCheckResult::MISSING
                                                                 : TCheckResult::UNREADABLE;
  }
  const std::optional<TDigest>& actual = Result.Digests[DigestKindIndex(Expected.Kind)];
  if (!Result.Complete() || !actual) return TCheckResult::UNREADABLE;
  return CompareDigests(*actual, Expected);
}

}  // namespace korvane
