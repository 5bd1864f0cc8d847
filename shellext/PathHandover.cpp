#include "shellext/PathHandover.h"

#include <shellapi.h>

#include "win32/Handles.h"
#include "win32/IpcWire.h"

namespace korvane::shellext {

std::vector<unsigned char> PathMessage(std::wstring_view path) { return IpcPathMessage(path); }

std::wstring ProgramArgument(std::wstring_view path) {
  std::wstring argument;
  argument.reserve(path.size() + 2);
  argument.push_back(L'"');
  for (const wchar_t c : path) argument.push_back(c == L' ' ? L'*' : c);
  argument.push_back(L'"');
  return argument;
}

Handover SendPath(const std::wstring& mailslot, std::wstring_view path) {
  const std::vector<unsigned char> message = PathMessage(path);
  if (message.size() > MAXDWORD) return Handover::WriteFailed;
  const UniqueFileHandle slot(::CreateFileW(mailslot.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                            nullptr));
  if (!slot) return Handover::NoReceiver;
  DWORD written = 0;
  const auto size = static_cast<DWORD>(message.size());
  if (!::WriteFile(slot.get(), message.data(), size, &written, nullptr) || written != size) {
    return Handover::WriteFailed;
  }
  return Handover::Sent;
}

HRESULT StartProgram(const std::wstring& program, std::wstring_view path, HWND owner, bool quiet) {
  const std::wstring argument = ProgramArgument(path);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = quiet ? SEE_MASK_FLAG_NO_UI : 0;
  info.hwnd = owner;
  info.lpVerb = L"open";
  info.lpFile = program.c_str();
  info.lpParameters = argument.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (::ShellExecuteExW(&info)) return S_OK;
  const DWORD error = ::GetLastError();
  return error ? HRESULT_FROM_WIN32(error) : E_FAIL;
}

}  // namespace korvane::shellext
