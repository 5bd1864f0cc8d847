#include "ops/SelectFileDialog.h"

#include <windows.h>
// Needs <windows.h> first.
#include <shlobj.h>

#include "ui/Application.h"
#include "win32/UniqueResource.h"

namespace korvane {

namespace {

struct ItemIdListTraits {
  using Type = PIDLIST_ABSOLUTE;
  static Type Invalid() noexcept { return nullptr; }
  static void Close(Type list) noexcept { ::CoTaskMemFree(list); }
};
using UniqueItemIdList = UniqueResource<ItemIdListTraits>;

bool ShellSelectFileDialog(std::wstring& path, const std::wstring& title) {
  wchar_t buffer[MAX_PATH + 1] = {};
  BROWSEINFOW info{};
  info.hwndOwner = ui::Application::ActiveWindow();
  info.pidlRoot = nullptr;
  info.pszDisplayName = buffer;
  info.lpszTitle = title.c_str();
  info.ulFlags = BIF_BROWSEINCLUDEFILES;
  const UniqueItemIdList item(::SHBrowseForFolderW(&info));
  if (!item) return false;
  if (!::SHGetPathFromIDListW(item.get(), buffer)) return false;
  buffer[MAX_PATH] = L'\0';
  path = buffer;
  return true;
}

SelectFileFunction& Current() {
  static SelectFileFunction current;
  return current;
}

}  // namespace

bool SelectFileDialog(std::wstring& path, const std::wstring& title) {
  if (Current()) return Current()(path, title);
  return ShellSelectFileDialog(path, title);
}

SelectFileFunction ReplaceSelectFileDialog(SelectFileFunction replacement) {
  SelectFileFunction previous = std::move(Current());
  Current() = std::move(replacement);
  return previous;
}

}  // namespace korvane
