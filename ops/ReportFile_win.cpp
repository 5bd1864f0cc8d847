#include <windows.h>

#include <algorithm>

#include "ops/ReportFile.h"
#include "win32/Handles.h"
#include "win32/StringConv.h"

namespace korvane {

bool WriteReportFile(const std::wstring& Path, std::wstring_view Text) {
  const std::string bytes = WideToAnsi(Text);
  if (bytes.empty() && !Text.empty()) return false;  // the conversion failed
  return WriteReportBytes(Path, bytes);
}

bool WriteReportBytes(const std::wstring& Path, std::string_view bytes) {
  const UniqueFileHandle file(::CreateFileW(Path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const auto chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 30));
    DWORD written = 0;
    if (!::WriteFile(file.get(), bytes.data() + done, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

}  // namespace korvane
