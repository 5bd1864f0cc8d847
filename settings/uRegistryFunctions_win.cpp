#include <cstring>
#include <vector>

#include "settings/uRegistryFunctions.h"
#include "win32/Handles.h"
#include "win32/StringConv.h"

namespace korvane {
namespace {

// Every key is opened asking for full access and for no particular view.
constexpr REGSAM kFullAccess = KEY_ALL_ACCESS;
static_assert(kFullAccess == 0xF003F);

constexpr std::wstring_view kGetDataFailed = L"Failed to get data for '%s'";
constexpr std::wstring_view kInvalidDataType = L"Invalid data type for '%s'";
constexpr std::wstring_view kSetDataFailed = L"Failed to set data for '%s'";

[[noreturn]] void Raise(std::wstring_view pattern, const std::wstring& name) {
  std::wstring text(pattern);
  text.replace(text.find(L"%s"), 2, name);
  throw ERegistry(text);
}

// The registry accessor of one routine: the root key and, once opened, the
// key below it; the key is closed when the accessor goes, on every path.
class RegistryAccessor {
 public:
  explicit RegistryAccessor(HKEY root) noexcept : root_(root) {}

  // Opens the key, creating it (non-volatile) unless `openOnly`.
  bool OpenKey(std::wstring_view path, bool openOnly) {
    if (!path.empty() && path.front() == L'\\') path.remove_prefix(1);
    const std::wstring subKey(path);
    const LSTATUS status =
        openOnly ? ::RegOpenKeyExW(root_, subKey.c_str(), 0, kFullAccess, key_.put())
                 : ::RegCreateKeyExW(root_, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     kFullAccess, nullptr, key_.put(), nullptr);
    if (status != ERROR_SUCCESS) key_.release();  // the slot may hold garbage on failure
    return status == ERROR_SUCCESS;
  }

  HKEY Key() const noexcept { return key_.get(); }

 private:
  HKEY root_;
  UniqueKey key_;
};

bool ValueExists(HKEY key, const std::wstring& name) {
  DWORD type = 0;
  DWORD size = 0;
  return ::RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
}

// A value of at most 4 bytes that must be a REG_DWORD.
uint32_t ReadDword(HKEY key, const std::wstring& name) {
  unsigned char data[4] = {};
  DWORD type = REG_NONE;
  DWORD size = sizeof data;
  if (::RegQueryValueExW(key, name.c_str(), nullptr, &type, data, &size) != ERROR_SUCCESS) {
    Raise(kGetDataFailed, name);  // longer than 4 bytes, or gone since the test
  }
  if (type != REG_DWORD) Raise(kInvalidDataType, name);
  // A REG_DWORD shorter than 4 bytes reads as its bytes with zeros above.
  return static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
         static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24;
}

bool IsStringType(DWORD type) noexcept { return type == REG_SZ || type == REG_EXPAND_SZ; }

std::wstring ReadText(HKEY key, const std::wstring& name) {
  DWORD type = REG_NONE;
  DWORD size = 0;
  if (::RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
    Raise(kGetDataFailed, name);
  }
  if (!IsStringType(type)) Raise(kInvalidDataType, name);
  // The data are read raw (no expansion) into a zero-filled buffer with a
  // spare character, and only the bytes the registry reports are used: a
  // string stored without its zero or with an odd byte count is never read
  // past. Should the value grow between the two calls, it is asked again.
  for (;;) {
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 2, L'\0');
    DWORD stored = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    const LSTATUS status = ::RegQueryValueExW(key, name.c_str(), nullptr, &type,
                                              reinterpret_cast<BYTE*>(buffer.data()), &stored);
    if (status == ERROR_MORE_DATA) {
      size = stored;
      continue;
    }
    if (status != ERROR_SUCCESS) Raise(kGetDataFailed, name);
    if (!IsStringType(type)) Raise(kInvalidDataType, name);
    const std::wstring_view whole(buffer.data(), stored / sizeof(wchar_t));
    return std::wstring(whole.substr(0, whole.find(L'\0')));
  }
}

void WriteValue(HKEY key, const std::wstring& name, DWORD type, const void* data, DWORD size) {
  if (::RegSetValueExW(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size) !=
      ERROR_SUCCESS) {
    Raise(kSetDataFailed, name);
  }
}

void WriteDword(HKEY key, const std::wstring& name, uint32_t value) {
  const unsigned char data[4] = {
      static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
      static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
  WriteValue(key, name, REG_DWORD, data, sizeof data);
}

}  // namespace

ERegistry::ERegistry(const std::wstring& message)
    : std::runtime_error(WideToUtf8(message)),
      message_(std::make_shared<const std::wstring>(message)) {}

bool RegKeyExists(HKEY root, std::wstring_view key) {
  RegistryAccessor accessor(root);
  return accessor.OpenKey(key, /*openOnly=*/true);
}

bool RegValueExists(HKEY root, std::wstring_view key, std::wstring_view name) {
  RegistryAccessor accessor(root);
  if (!accessor.OpenKey(key, false)) return false;
  return ValueExists(accessor.Key(), std::wstring(name));
}

bool RegReadBool(HKEY root, std::wstring_view key, std::wstring_view name) {
  RegistryAccessor accessor(root);
  if (!accessor.OpenKey(key, false)) return false;
  const std::wstring valueName(name);
  if (!ValueExists(accessor.Key(), valueName)) return false;
  return ReadDword(accessor.Key(), valueName) != 0;
}

int32_t RegReadInteger(HKEY root, std::wstring_view key, std::wstring_view name) {
  RegistryAccessor accessor(root);
  if (!accessor.OpenKey(key, false)) return 1;
  const std::wstring valueName(name);
  if (!ValueExists(accessor.Key(), valueName)) return 1;
  return static_cast<int32_t>(ReadDword(accessor.Key(), valueName));
}

std::wstring RegReadString(HKEY root, std::wstring_view key, std::wstring_view name) {
  RegistryAccessor accessor(root);
  if (!accessor.OpenKey(key, false)) return {};
  const std::wstring valueName(name);
  if (!ValueExists(accessor.Key(), valueName)) return {};
  return ReadText(accessor.Key(), valueName);
}

void RegWriteBool(HKEY root, std::wstring_view key, std::wstring_view name, bool value) {
  RegistryAccessor accessor(root);
  if (!accessor.OpenKey(key, false)) return;
  WriteDword(accessor.Key(), std::wstring(name), value ? 1 : 0);
}

void RegWriteInteger(HKEY root, std::wstring_view key, std::wstring_view name, int32_t value) {
  RegistryAccessor accessor(root);
  if (!accessor.OpenKey(key, false)) return;
  WriteDword(accessor.Key(), std::wstring(name), static_cast<uint32_t>(value));
}

void RegWriteString(HKEY root, std::wstring_view key, std::wstring_view name,
                    std::wstring_view value) {
  RegistryAccessor accessor(root);
  if (!accessor.OpenKey(key, false)) return;
  const std::wstring data(value);  // with its terminating zero
  const size_t bytes = (data.size() + 1) * sizeof(wchar_t);
  if (bytes > MAXDWORD) Raise(kSetDataFailed, std::wstring(name));
  WriteValue(accessor.Key(), std::wstring(name), REG_SZ, data.c_str(), static_cast<DWORD>(bytes));
}

}  // namespace korvane
