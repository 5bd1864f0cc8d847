#include <cstring>
#include <memory>
#include <new>

#include "app/IpcPathReceived.h"
#include "app/IpcWire.h"

namespace korvane {
namespace {

// What lParam points to.
struct IpcPathText {
  const wchar_t* Text;
  size_t Length;
};

// wParam carries this object's address, which no other process knows, so a
// stray message of the same number is never taken for a pointer.
const char kGuard = 0;

WPARAM GuardValue() noexcept { return reinterpret_cast<WPARAM>(&kGuard); }

}  // namespace

void IpcPathReceived(HWND window, UINT message, const void* payload, uint32_t payloadSize,
                     void* /*reply*/, uint32_t /*replySize*/) noexcept {
  const uint32_t length = IpcPathLength(payload, payloadSize);
  // The copy is the window's to read while it handles the message; this
  // thread frees it once the message has been handled.
  const std::unique_ptr<wchar_t[]> copy(new (std::nothrow) wchar_t[length + size_t{1}]);
  if (!copy) return;
  std::memcpy(copy.get(), payload, length * sizeof(wchar_t));
  copy[length] = L'\0';
  IpcPathText text{copy.get(), length};
  ::SendMessageW(window, message, GuardValue(), reinterpret_cast<LPARAM>(&text));
}

TIpcHandler IpcPathHandler(HWND window, UINT message) {
  return [window, message](const void* payload, uint32_t payloadSize, void* reply,
                           uint32_t replySize) {
    IpcPathReceived(window, message, payload, payloadSize, reply, replySize);
  };
}

bool ReadIpcPathMessage(WPARAM wParam, LPARAM lParam, std::wstring_view& path) noexcept {
  if (wParam != GuardValue() || lParam == 0) return false;
  const auto* text = reinterpret_cast<const IpcPathText*>(lParam);
  path = std::wstring_view(text->Text, text->Length);
  return true;
}

}  // namespace korvane
