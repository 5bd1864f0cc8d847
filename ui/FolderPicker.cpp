#include "ui/FolderPicker.h"

// Needs <windows.h> first.
#include <shlobj.h>

#include "ui/Application.h"
#include "ui/Seam.h"
#include "win32/UniqueResource.h"

namespace korvane::ui {

namespace {

struct ItemIdListTraits {
  using Type = PIDLIST_ABSOLUTE;
  static Type Invalid() noexcept { return nullptr; }
  static void Close(Type list) noexcept { ::CoTaskMemFree(list); }
};
using UniqueItemIdList = UniqueResource<ItemIdListTraits>;

Seam<bool(std::wstring&, const std::wstring&)>& FolderSeam() {
  static Seam<bool(std::wstring&, const std::wstring&)> seam;
  return seam;
}

}  // namespace

bool ShellBrowseForFolder(std::wstring& path, const std::wstring& title, UINT flags) {
  wchar_t buffer[MAX_PATH + 1] = {};
  BROWSEINFOW info{};
  info.hwndOwner = Application::ActiveWindow();
  info.pidlRoot = nullptr;
  info.pszDisplayName = buffer;
  info.lpszTitle = title.c_str();
  info.ulFlags = flags;
  const UniqueItemIdList item(::SHBrowseForFolderW(&info));
  if (!item) return false;
  if (!::SHGetPathFromIDListW(item.get(), buffer)) return false;
  buffer[MAX_PATH] = L'\0';
  path = buffer;
  return true;
}

bool SelectFolderDialog(std::wstring& path, const std::wstring& title) {
  if (const auto& replacement = FolderSeam().Current()) return replacement(path, title);
  return ShellBrowseForFolder(path, title, BIF_RETURNONLYFSDIRS);
}

SelectFolderFunction ReplaceSelectFolderDialog(SelectFolderFunction replacement) {
  return FolderSeam().Replace(std::move(replacement));
}

}  // namespace korvane::ui
