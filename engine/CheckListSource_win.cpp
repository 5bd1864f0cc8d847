#include <windows.h>

#include "engine/CheckListSource.h"
#include "win32/StringConv.h"

namespace korvane {

namespace {

std::wstring_view FileNameOf(std::wstring_view path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

TCheckListOpen OpenCheckList(const std::wstring& Path, std::optional<TDigestKind> Chosen) {
  std::unique_ptr<TByteSource> source = OpenChecksumFileSource(Path);
  if (!source) {
    const DWORD error = ::GetLastError();
    return {nullptr, error != 0 ? static_cast<uint32_t>(error) : ERROR_ACCESS_DENIED};
  }
  return {ReadCheckList(std::move(source), FileNameOf(Path), Chosen, &AnsiToWide), 0};
}

}  // namespace korvane
