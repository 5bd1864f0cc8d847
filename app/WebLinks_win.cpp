#include <windows.h>

#include "app/WebLinks.h"
#include "settings/AppFolder.h"
#include "ui/ShellOpen.h"

namespace korvane {

std::wstring WebAddressText(std::wstring_view url) {
  if (const size_t scheme = url.find(L"://"); scheme != std::wstring_view::npos) {
    url.remove_prefix(scheme + 3);
  }
  if (!url.empty() && url.back() == L'/') url.remove_suffix(1);
  return std::wstring(url);
}

void OpenWebPage(std::wstring_view url) {
  ui::ShellExecuteCommand({L"open", std::wstring(url), L"", L"", SW_SHOW});
}

void OpenFileBesideProgram(const std::wstring& folder, const std::wstring& name) {
  std::wstring path = folder;
  if (path.empty() || path.back() != L'\\') path.push_back(L'\\');
  path += name;
  if (!IsFileFollowingLinks(path)) return;
  ui::ShellExecuteCommand({L"open", path, L"", L"", SW_SHOW});
}

}  // namespace korvane
