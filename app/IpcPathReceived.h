// The program's mailslot handler: hands the path of the file picked in
// Explorer to the main window and waits until the window is done with it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "app/msIPC.h"

namespace korvane {

// Called on a dispatch thread. Reads the payload as a UTF-16 path ending at
// its first zero character, never beyond `payloadSize` bytes; posts a copy
// of it to `window` with the window message `message` and returns when the
// window's thread has handled that message (for a request, the reply thus
// goes out after the window's work has ended), or at once when the window
// is gone before it took the path. The path is posted, not sent, so that
// the window's own input, its painting and its closing are not held up
// behind paths that other threads send: paths wait in the order they came,
// and the window is told of one at a time; when it takes one, it is told of
// the next at once, or, while input or painting waits for it, only once
// they are done. A long burst drains in slices of about 40 ms, with the
// window's other waiting messages between them. The reply buffer is left as
// it is.
// A path that cannot be copied for want of memory is dropped. Touches no
// window itself.
void IpcPathReceived(HWND window, UINT message, const void* payload, uint32_t payloadSize,
                     void* reply, uint32_t replySize) noexcept;

// The handler to give CreateIpcSink: IpcPathReceived for `window` and
// `message`.
TIpcHandler IpcPathHandler(HWND window, UINT message);

// A path that IpcPathReceived posted and waits for the window to handle.
struct IpcPendingPath;

// In the window's handler of `message`: takes the path that
// IpcPathReceived posted, and tells the window of the next one that waits.
// Path() stays valid while the object lives; when it goes, the sending
// thread learns that the window is done with the path.
class IpcPathHandling {
 public:
  IpcPathHandling(WPARAM wParam, LPARAM lParam) noexcept;
  ~IpcPathHandling();
  IpcPathHandling(const IpcPathHandling&) = delete;
  IpcPathHandling& operator=(const IpcPathHandling&) = delete;

  // False for a message of that number that did not come from
  // IpcPathReceived in this process.
  bool Taken() const noexcept { return pending_ != nullptr; }
  // The path; empty when none was taken.
  std::wstring_view Path() const noexcept;

 private:
  IpcPendingPath* pending_ = nullptr;
};

}  // namespace korvane
