#include <windows.h>

#include "settings/AppFolder.h"
#include "settings/LanguageVar.h"
#include "settings/ProcessState.h"

namespace korvane {

namespace {

constexpr wchar_t kSection[] = L"Language";
constexpr DWORD kValueBuffer = 2048;

}  // namespace

std::wstring SetLanguageVar(const std::wstring& key, const std::wstring& englishDefault) {
  if (!IsFileFollowingLinks(LanguageFile)) return englishDefault;
  std::wstring text(kValueBuffer, L'\0');
  const DWORD length = ::GetPrivateProfileStringW(kSection, key.c_str(), englishDefault.c_str(),
                                                  text.data(), kValueBuffer, LanguageFile.c_str());
  text.resize(length);
  return text;
}

}  // namespace korvane
