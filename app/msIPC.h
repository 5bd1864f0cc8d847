// The program's one inbound channel from other processes: a mailslot that a
// reader thread polls about a thousand times a second, handing each message
// to a handler on one of a few dispatch threads. A request (see
// win32/IpcWire.h) is answered on the sender's reply mailslot once its handler
// has returned. The sink knows nothing of what the messages mean, reports
// nothing and lives until the process ends; there is no call to close it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "win32/ProgramNames.h"

namespace korvane {

// Every mailslot of the sink and of its senders is kIpcNamePrefix and a
// name; the program's own is kProgramMailslotName (win32/ProgramNames.h).
// Full mailslot names are cut to this many characters.
inline constexpr size_t kIpcMaxNameLength = 259;

// The most handlers that run at one time; as many messages are read and
// not yet handled at most, the others wait in the mailslot.
inline constexpr size_t kIpcDispatchThreads = 16;

// Called on a dispatch thread, never on the thread that created the sink,
// possibly at the same time as other handlers. `payload` holds `payloadSize`
// bytes followed by at least two zero bytes, so that UTF-16 text in it always
// ends in a whole zero character. `reply` is the zero-filled reply buffer of
// a request, which the handler may fill (null and 0 for a plain message and
// for a request whose reply is too large to send). Both buffers belong to
// the sink and are valid only during the call. An exception from the handler
// is swallowed.
using TIpcHandler =
    std::function<void(const void* payload, uint32_t payloadSize, void* reply, uint32_t replySize)>;

// Creates the mailslot kIpcNamePrefix + `name` (8-bit text), which only the
// user running the process may use, and starts its reader thread. Each
// message that is read reaches the handler; up to kIpcDispatchThreads
// dispatch threads are started as messages wait for one, and each stays to
// take the next. With `waitForHandler` the reader waits for each handler to
// return before it reads on, so handlers run one at a time in the order of
// arrival.
// `largestMessageSize` below 0 means no limit. False when the mailslot or
// the reader cannot be had, which is the case while a mailslot of that name
// exists in any process; nothing is left behind then.
bool CreateIpcSink(std::string_view name, TIpcHandler handler, bool waitForHandler,
                   int32_t largestMessageSize);

}  // namespace korvane
