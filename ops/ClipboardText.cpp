#include "ops/ClipboardText.h"

#include "win32/ClipboardGuard.h"

namespace korvane {

std::optional<std::wstring> ReadClipboardText(HWND owner) {
  const ClipboardGuard clipboard(owner);
  if (!clipboard.IsOpen()) return std::nullopt;
  // The system converts ANSI and OEM text on the clipboard to this format.
  const GlobalLockGuard lock(::GetClipboardData(CF_UNICODETEXT));
  const auto* text = static_cast<const wchar_t*>(lock.get());
  if (text == nullptr) return std::wstring();
  // A block without a terminator ends with the block.
  const size_t capacity = lock.Size() / sizeof(wchar_t);
  size_t length = 0;
  while (length < capacity && text[length] != L'\0') ++length;
  return std::wstring(text, length);
}

}  // namespace korvane
