#include "ops/ReportExport.h"

// Needs <windows.h> first.
#include <shlobj.h>

#include <cstring>
#include <memory>

#include "ops/ReportFile.h"
#include "ops/ReportTexts.h"
#include "settings/ErrorBox.h"
#include "settings/LanguageVar.h"
#include "ui/SaveDialog.h"
#include "win32/ClipboardGuard.h"
#include "win32/WholeFile.h"

namespace korvane {

namespace {

// How often, and how far apart, a held clipboard is asked again.
constexpr int kClipboardTries = 10;
constexpr DWORD kClipboardPauseMs = 20;

struct ItemListFree {
  void operator()(ITEMIDLIST* item) const noexcept { ::CoTaskMemFree(item); }
};

}  // namespace

std::wstring GetSpecialFolderPath(int csidl) {
  ITEMIDLIST* raw = nullptr;
  if (FAILED(::SHGetSpecialFolderLocation(nullptr, csidl, &raw)) || raw == nullptr) return {};
  const std::unique_ptr<ITEMIDLIST, ItemListFree> item(raw);
  wchar_t path[MAX_PATH + 1] = {};
  if (!::SHGetPathFromIDListW(item.get(), path)) return {};
  std::wstring folder(path);
  if (folder.find_first_not_of(L' ') != std::wstring::npos) folder.push_back(L'\\');
  return folder;
}

bool ExportReport(std::wstring_view defaultName, std::wstring_view text) {
  return ExportReport(defaultName, text, {});
}

bool ExportReport(std::wstring_view defaultName, std::wstring_view text,
                  std::span<const TExportType> more) {
  ui::SaveDialog dialog;
  dialog.Title = L"Save file as...";
  dialog.Filter = L"Log File (*.log)|*.log";
  for (const TExportType& type : more) {
    dialog.Filter += L"|" + type.Description + L"|*." + type.Extension;
  }
  dialog.DefaultExt = L"log";
  dialog.InitialDir = GetSpecialFolderPath(CSIDL_DESKTOPDIRECTORY);
  dialog.FileName = std::wstring(defaultName);
  // No option at all: a new name is taken (a file-must-exist option would
  // refuse every report not saved before), and an existing file is replaced
  // without a question.
  dialog.Options = 0;
  if (!dialog.Execute()) return false;
  std::wstring path = dialog.FileName;
  DWORD error = ERROR_SUCCESS;
  const TExportType* type = nullptr;
  if (dialog.FilterIndex <= 1 || dialog.FilterIndex > more.size() + 1) {
    error = WriteReportFile(path, text);
  } else {
    type = &more[dialog.FilterIndex - 2];
    const size_t name = path.find_last_of(L"\\/:");
    if (path.find(L'.', name == std::wstring::npos ? 0 : name) == std::wstring::npos) {
      path += L"." + type->Extension;
    }
    error = WriteReportBytes(path, type->Bytes(path));
  }
  if (error == ERROR_SUCCESS) {
    if (type != nullptr && type->Written) type->Written(path);
    return true;
  }
  ShowErrorBox(
      FillIn(SetLanguageVar(L"REPORT_NOT_WRITTEN", L"The report could not be written to %s: %s"),
             {path, SystemErrorText(error)}));
  return false;
}

bool PutClipboardText(HWND owner, std::wstring_view text) {
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  for (int attempt = 0; attempt < kClipboardTries; ++attempt) {
    if (attempt > 0) ::Sleep(kClipboardPauseMs);
    const ClipboardGuard clipboard(owner);
    if (!clipboard.IsOpen()) continue;
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) return false;
    {
      const GlobalLockGuard lock(memory);
      if (lock.get() == nullptr) {
        ::GlobalFree(memory);
        return false;
      }
      std::memcpy(lock.get(), text.data(), text.size() * sizeof(wchar_t));
      static_cast<wchar_t*>(lock.get())[text.size()] = L'\0';
    }
    if (!::EmptyClipboard() || ::SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
      ::GlobalFree(memory);
      return false;
    }
    // The clipboard owns the block now.
    return true;
  }
  return false;
}

}  // namespace korvane
