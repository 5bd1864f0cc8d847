#include "shellext/Registration.h"

#include <olectl.h>

#include <string_view>

#include "shellext/HandlerIdentity.h"
#include "win32/Handles.h"

namespace korvane::shellext {
namespace {

constexpr std::wstring_view kClassDescription = L"Korvane context menu";
constexpr std::wstring_view kShellexKey = L"*\\shellex";
constexpr std::wstring_view kHandlersKey = L"*\\shellex\\ContextMenuHandlers";

std::wstring ClassKey(const ClassesPlace& place) {
  return place.Prefix + L"CLSID\\" + std::wstring(kHandlerClsidText);
}

std::wstring HandlerKey(const ClassesPlace& place) {
  return place.Prefix + std::wstring(kHandlersKey) + L"\\" + std::wstring(kHandlerName);
}

// Creates `path` and sets its value `name` (null: the default value).
bool WriteText(const ClassesPlace& place, const std::wstring& path, const wchar_t* name,
               std::wstring_view text) {
  UniqueKey key;
  if (::RegCreateKeyExW(place.Root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, key.put(), nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const std::wstring value(text);
  const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
  return ::RegSetValueExW(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          bytes) == ERROR_SUCCESS;
}

bool DeleteTree(const ClassesPlace& place, const std::wstring& path) {
  const LSTATUS status = ::RegDeleteTreeW(place.Root, path.c_str());
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

// Deletes `path` when it holds neither keys nor values.
void DeleteIfEmpty(const ClassesPlace& place, const std::wstring& path) {
  UniqueKey key;
  if (::RegOpenKeyExW(place.Root, path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) return;
  DWORD subkeys = 0, values = 0;
  if (::RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                         nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS ||
      subkeys != 0 || values != 0) {
    return;
  }
  key.reset();
  ::RegDeleteKeyW(place.Root, path.c_str());
}

// Whether the other view has the class with a library: the other build is
// registered and still needs the shared handler key.
bool OtherViewHoldsTheClass(const ClassesPlace& place) {
  if (place.OtherView == 0) return false;
  UniqueKey key;
  return ::RegOpenKeyExW(place.Root, (ClassKey(place) + L"\\InprocServer32").c_str(), 0,
                         KEY_QUERY_VALUE | place.OtherView, key.put()) == ERROR_SUCCESS;
}

}  // namespace

HRESULT RegisterHandler(const ClassesPlace& place, const std::wstring& libraryPath) {
  const std::wstring classKey = ClassKey(place);
  const std::wstring serverKey = classKey + L"\\InprocServer32";
  const bool written = WriteText(place, classKey, nullptr, kClassDescription) &&
                       WriteText(place, serverKey, nullptr, libraryPath) &&
                       WriteText(place, serverKey, L"ThreadingModel", L"Apartment") &&
                       WriteText(place, HandlerKey(place), nullptr, kHandlerClsidText);
  if (written) return S_OK;
  UnregisterHandler(place);
  return SELFREG_E_CLASS;
}

REGSAM OtherBuildsView() {
#ifdef _WIN64
  return KEY_WOW64_32KEY;
#else
  BOOL wow64 = FALSE;
  return ::IsWow64Process(::GetCurrentProcess(), &wow64) && wow64 ? KEY_WOW64_64KEY : 0;
#endif
}

HRESULT UnregisterHandler(const ClassesPlace& place) {
  const bool classGone = DeleteTree(place, ClassKey(place));
  if (OtherViewHoldsTheClass(place)) return classGone ? S_OK : SELFREG_E_CLASS;
  const bool handlerGone = DeleteTree(place, HandlerKey(place));
  DeleteIfEmpty(place, place.Prefix + std::wstring(kHandlersKey));
  DeleteIfEmpty(place, place.Prefix + std::wstring(kShellexKey));
  return handlerGone && classGone ? S_OK : SELFREG_E_CLASS;
}

}  // namespace korvane::shellext
