// A stand-in for the Explorer library, for the Settings dialog's tests until
// the real one is built here: registering it with regsvr32 creates the
// context-menu handler key, unregistering removes it, and it does nothing
// else.
#include <windows.h>

namespace {

constexpr wchar_t kHandlerKey[] = L"*\\shellex\\ContextMenuHandlers\\Quenfold";

}  // namespace

extern "C" __declspec(dllexport) HRESULT __stdcall DllRegisterServer() {
  HKEY key = nullptr;
  if (::RegCreateKeyExW(HKEY_CLASSES_ROOT, kHandlerKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return E_FAIL;
  }
  ::RegCloseKey(key);
  return S_OK;
}

extern "C" __declspec(dllexport) HRESULT __stdcall DllUnregisterServer() {
  const LSTATUS status = ::RegDeleteKeyW(HKEY_CLASSES_ROOT, kHandlerKey);
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? S_OK : E_FAIL;
}
