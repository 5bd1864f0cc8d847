#include "shellext/PathHandover.h"

#include <shellapi.h>

#include "win32/IpcWire.h"
#include "win32/MailslotWrite.h"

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
  switch (WriteMailslotMessage(mailslot, PathMessage(path))) {
    case MailslotWrite::Written:
      return Handover::Sent;
    case MailslotWrite::NoReceiver:
      return Handover::NoReceiver;
    case MailslotWrite::NotWritten:
      break;
  }
  return Handover::WriteFailed;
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
