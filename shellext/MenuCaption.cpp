#include "shellext/MenuCaption.h"

#include "shellext/HandlerIdentity.h"
#include "shellext/PlainFile.h"

namespace korvane::shellext {
namespace {

// Longer names are no language of the program's (a file name has at most
// 255 characters).
constexpr DWORD kLongestName = 260;
// A language file's value is read up to this many characters.
constexpr DWORD kLongestValue = 2047;

std::wstring LanguageName(const LanguageSource& source) {
  wchar_t name[kLongestName + 1] = {};
  DWORD bytes = sizeof name;
  if (::RegGetValueW(source.Root, source.SettingsKey.c_str(), std::wstring(kLanguageValue).c_str(),
                     RRF_RT_REG_SZ, nullptr, name, &bytes) != ERROR_SUCCESS) {
    return {};
  }
  return name;
}

// A name that stays inside the language folder.
bool IsPlainName(const std::wstring& name) {
  return !name.empty() && name.find_first_of(L"\\/:") == std::wstring::npos;
}

}  // namespace

std::wstring MenuCaption(const LanguageSource& source) {
  const std::wstring name = LanguageName(source);
  if (!IsPlainName(name)) return std::wstring(kDefaultCaption);
  const std::wstring file = source.Folder + name + L".ini";
  if (!IsPlainFile(file)) return std::wstring(kDefaultCaption);
  wchar_t text[kLongestValue + 1] = {};
  const DWORD length = ::GetPrivateProfileStringW(L"Language", std::wstring(kCaptionKey).c_str(),
                                                  L"", text, kLongestValue + 1, file.c_str());
  if (length == 0) return std::wstring(kDefaultCaption);
  return std::wstring(text, length);
}

}  // namespace korvane::shellext
