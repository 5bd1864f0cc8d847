#include "win32/Handles.h"
#include "win32/MailslotWrite.h"

namespace korvane {

MailslotWrite WriteMailslotMessage(const std::wstring& name,
                                   const std::vector<unsigned char>& message, DWORD waitMs) {
  if (message.size() > MAXDWORD) return MailslotWrite::NotWritten;
  const UniqueFileHandle slot(::CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                            OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr));
  if (!slot) return MailslotWrite::NoReceiver;
  const UniqueHandle done(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!done) return MailslotWrite::NotWritten;
  OVERLAPPED overlapped{};
  overlapped.hEvent = done.get();
  const auto size = static_cast<DWORD>(message.size());
  if (!::WriteFile(slot.get(), message.data(), size, nullptr, &overlapped)) {
    if (::GetLastError() != ERROR_IO_PENDING) return MailslotWrite::NotWritten;
    if (::WaitForSingleObject(done.get(), waitMs) != WAIT_OBJECT_0) {
      ::CancelIoEx(slot.get(), &overlapped);
    }
  }
  // Waits for the write, or for its cancellation, to end: the buffer is in
  // use until then.
  DWORD written = 0;
  if (!::GetOverlappedResult(slot.get(), &overlapped, &written, TRUE) || written != size) {
    return MailslotWrite::NotWritten;
  }
  return MailslotWrite::Written;
}

}  // namespace korvane
