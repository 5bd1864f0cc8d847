#include "ops/ReportFile.h"
#include "win32/StringConv.h"
#include "win32/WholeFile.h"

namespace korvane {

DWORD WriteReportFile(const std::wstring& Path, std::wstring_view Text) {
  const std::string bytes = WideToAnsi(Text);
  if (bytes.empty() && !Text.empty()) return ERROR_NO_UNICODE_TRANSLATION;
  return WriteReportBytes(Path, bytes);
}

DWORD WriteReportBytes(const std::wstring& Path, std::string_view Bytes) {
  return WriteWholeFile(Path, Bytes);
}

}  // namespace korvane
