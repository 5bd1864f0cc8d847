// Writing one message to another process's mailslot, with a bound on how
// long a reader that lets its messages pile up may hold the write.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace korvane {

enum class MailslotWrite {
  Written,     // the mailslot holds the whole message
  NoReceiver,  // the mailslot cannot be opened: no process reads it
  NotWritten,  // opened, but the message was not taken whole in time
};

// How long a write may wait for a mailslot whose reader lets messages pile
// up before it is given up.
inline constexpr DWORD kMailslotWriteWaitMs = 3000;

// Writes `message` to the mailslot `name` (its full name) as one message.
MailslotWrite WriteMailslotMessage(const std::wstring& name,
                                   const std::vector<unsigned char>& message,
                                   DWORD waitMs = kMailslotWriteWaitMs);

}  // namespace korvane
