#include "app/StartRequest.h"

#include <algorithm>

#include "app/CommandLine.h"
#include "engine/ChecksumLines.h"

namespace korvane {
namespace {

bool IsCheckSwitch(std::wstring_view argument) {
  return std::equal(
      argument.begin(), argument.end(), kCheckSwitch.begin(), kCheckSwitch.end(),
      [](wchar_t a, wchar_t b) { return (a >= L'A' && a <= L'Z' ? a + 32 : a) == b; });
}

std::wstring WithBlanks(std::wstring path) {
  std::replace(path.begin(), path.end(), L'*', L' ');
  return path;
}

}  // namespace

TStartRequest ReadStartRequest(std::wstring_view commandLine) {
  const std::wstring first = CommandLineArgument(commandLine, 1);
  if (first.empty()) return {};
  if (IsCheckSwitch(first)) {
    return {TStartKind::Check, WithBlanks(CommandLineArgument(commandLine, 2))};
  }
  return {TStartKind::Hash, WithBlanks(first)};
}

TStartRequest HandOverRequest(std::wstring_view commandLine) {
  TStartRequest request = ReadStartRequest(commandLine);
  if (request.Kind == TStartKind::Hash && DigestKindOfChecksumFileName(request.Path)) {
    request.Kind = TStartKind::Check;
  }
  return request;
}

}  // namespace korvane
