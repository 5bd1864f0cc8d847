// The program's mailslot handler: hands the path of the file picked in
// Explorer to the main window and waits until the window is done with it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "app/msIPC.h"

namespace korvane {

// Called on a dispatch thread. Reads the payload as a UTF-16 path ending at
// its first zero character, never beyond `payloadSize` bytes; sends a copy
// of it to `window` with the window message `message` and returns when the
// window's thread has handled that message (for a request, the reply thus
// goes out after the window's work has ended). The reply buffer is left as
// it is. A path that cannot be copied for want of memory is dropped.
// Touches no window itself.
void IpcPathReceived(HWND window, UINT message, const void* payload, uint32_t payloadSize,
                     void* reply, uint32_t replySize) noexcept;

// The handler to give CreateIpcSink: IpcPathReceived for `window` and
// `message`.
TIpcHandler IpcPathHandler(HWND window, UINT message);

// In the window's handler of `message`: the path that IpcPathReceived sent,
// valid until the handler returns. False for a message of that number that
// did not come from IpcPathReceived in this process.
bool ReadIpcPathMessage(WPARAM wParam, LPARAM lParam, std::wstring_view& path) noexcept;

}  // namespace korvane
