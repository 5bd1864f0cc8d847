#include <string>
#include <vector>

#include "app/SecondStart.h"
#include "app/StartRequest.h"
#include "ops/ReportTexts.h"
#include "settings/AppFolder.h"
#include "settings/ErrorBox.h"
#include "settings/LanguageVar.h"
#include "settings/ProcessState.h"
#include "settings/uRegistryFunctions.h"
#include "ui/Form.h"
#include "win32/IpcWire.h"
#include "win32/MailslotWrite.h"
#include "win32/ProgramNames.h"

namespace korvane {
namespace {

// The path made whole, so that the running instance, whose current folder
// is another, finds the same file.
std::wstring WholePath(const std::wstring& path) {
  if (path.empty()) return path;
  const DWORD needed = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::wstring whole(needed, L'\0');
  const DWORD length = ::GetFullPathNameW(path.c_str(), needed, whole.data(), nullptr);
  if (length == 0 || length >= needed) return path;
  whole.resize(length);
  return whole;
}

std::wstring MailslotPath(std::string_view name) {
  std::wstring path;
  for (const std::string_view part : {kIpcNamePrefix, name}) {
    for (const char c : part) path += static_cast<wchar_t>(static_cast<unsigned char>(c));
  }
  return path;
}

// The language file that the Settings dialog would choose, read without
// writing anything back.
void TakeStoredLanguage(const TSettingsLocation& settings) {
  std::wstring name;
  try {
    if (RegValueExists(settings.Root, settings.Path, kLanguageValueName)) {
      name = RegReadString(settings.Root, settings.Path, kLanguageValueName);
    }
  } catch (...) {
    // A value of the wrong kind: the English texts.
  }
  if (name.empty()) name = L"English";
  LanguageFile = GetAppFolder() + L"Langs\\" + name + L".ini";
}

}  // namespace

THandOver HandOverToRunningInstance(std::wstring_view commandLine, std::string_view mailslotName) {
  const TStartRequest request = HandOverRequest(commandLine);
  if (request.Kind == TStartKind::None) return THandOver::Done;
  const std::wstring path = WholePath(request.Path);
  // The running instance may take the foreground once it has the file.
  if (HWND running = ui::FindFormOfAnotherProcess(L"Form1")) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(running, &process);
    if (process != 0) ::AllowSetForegroundWindow(process);
  }
  const std::vector<unsigned char> message =
      request.Kind == TStartKind::Check ? IpcCheckMessage(path) : IpcPathMessage(path);
  switch (WriteMailslotMessage(MailslotPath(mailslotName), message)) {
    case MailslotWrite::Written:
      return THandOver::Done;
    case MailslotWrite::NoReceiver:
      return THandOver::NoReceiver;
    case MailslotWrite::NotWritten:
      break;
  }
  return THandOver::Failed;
}

void ShowHandOverFailure(std::wstring_view commandLine, const TSettingsLocation& settings) {
  TakeStoredLanguage(settings);
  const std::wstring path = WholePath(HandOverRequest(commandLine).Path);
  ShowErrorBox(FillIn(SetLanguageVar(L"HANDOVER_FAILED",
                                     L"Korvane is already running but did not take %s. Try again "
                                     L"once it answers, or close it and start Korvane again."),
                      {path.empty() ? std::wstring(kCheckSwitch) : path}));
}

}  // namespace korvane
