#include <algorithm>
#include <atomic>

#include "win32/Handles.h"
#include "win32/LongPath.h"
#include "win32/WholeFile.h"

namespace korvane {

namespace {

// Tells apart the new files of one process.
std::atomic<unsigned> gNextFile = 0;

std::wstring Hex(unsigned long value) {
  wchar_t text[16] = {};
  int at = 15;
  do {
    text[--at] = L"0123456789abcdef"[value & 0xF];
    value >>= 4;
  } while (value != 0);
  return text + at;
}

// Writes all of `bytes` to `file`: ERROR_SUCCESS or the reason it stopped.
DWORD WriteAll(HANDLE file, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const auto chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 20));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) return ::GetLastError();
    if (written == 0) return ERROR_WRITE_FAULT;
    done += written;
  }
  return ERROR_SUCCESS;
}

}  // namespace

DWORD WriteWholeFile(const std::wstring& Path, std::string_view Bytes) {
  const std::wstring target = PathForFileApi(Path);
  const size_t cut = target.find_last_of(L"\\/:");
  const std::wstring folder = cut == std::wstring::npos ? L"" : target.substr(0, cut + 1);
  // The new file: beside the target, so that putting it in place is a rename
  // on one volume, under a name no other writer uses.
  std::wstring temporary;
  UniqueFileHandle file;
  for (int attempt = 0; attempt < 100 && !file; ++attempt) {
    temporary = PathForFileApi(folder + L"~" + Hex(::GetCurrentProcessId()) + L"-" +
                               Hex(gNextFile.fetch_add(1)) + L".tmp");
    file.reset(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file && ::GetLastError() != ERROR_FILE_EXISTS) return ::GetLastError();
  }
  if (!file) return ERROR_FILE_EXISTS;
  DWORD error = WriteAll(file.get(), Bytes);
  if (error == ERROR_SUCCESS && !::FlushFileBuffers(file.get())) error = ::GetLastError();
  const HANDLE written = file.release();
  if (!::CloseHandle(written) && error == ERROR_SUCCESS) error = ::GetLastError();
  if (error == ERROR_SUCCESS &&
      !::MoveFileExW(temporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = ::GetLastError();
  }
  if (error != ERROR_SUCCESS) ::DeleteFileW(temporary.c_str());
  return error;
}

std::wstring SystemErrorText(DWORD Code) {
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, Code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message(text != nullptr ? text : L"", text != nullptr ? length : 0);
  ::LocalFree(text);
  while (!message.empty() &&
         (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' ')) {
    message.pop_back();
  }
  if (message.empty()) message = L"Error " + std::to_wstring(Code);
  return message;
}

}  // namespace korvane
