#include "tests/e2e/MailslotFlood.h"

// Needs <windows.h> first.
#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <string>
#include <vector>

namespace e2e {
namespace {

constexpr char kProgramSlot[] = "\\\\.\\mailslot\\Pakrun\\MD5";
constexpr uint32_t kReplySize = 4;
constexpr uint32_t kRequestMagic = 4919;

void PutLE32(std::vector<unsigned char>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

std::vector<unsigned char> Request(const std::wstring& path, int32_t replyId, uint32_t size) {
  std::vector<unsigned char> bytes(24, 0);
  PutLE32(bytes, 0, kRequestMagic);
  PutLE32(bytes, 4, kReplySize);
  PutLE32(bytes, 8, static_cast<uint32_t>(replyId));
  for (wchar_t c : path) {
    bytes.push_back(static_cast<unsigned char>(c & 0xFF));
    bytes.push_back(static_cast<unsigned char>(c >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  // Padding after the path's zero: the path is read up to that zero.
  if (bytes.size() < size) bytes.resize(size, 0x20);
  return bytes;
}

}  // namespace

MailslotFlood::MailslotFlood(uint32_t count, uint32_t size, std::wstring pathStem, bool samePath,
                             int32_t replyId)
    : count_(count),
      size_(size),
      pathStem_(std::move(pathStem)),
      samePath_(samePath),
      replyId_(replyId),
      replySlot_(::CreateMailslotA(("\\\\.\\mailslot\\Pakrun\\" + std::to_string(replyId)).c_str(),
                                   0, 200, nullptr)) {}

MailslotFlood::~MailslotFlood() {
  stop_ = true;
  if (writer_) ::WaitForSingleObject(writer_.get(), 30000);
  if (reader_) ::WaitForSingleObject(reader_.get(), 30000);
}

bool MailslotFlood::Start() {
  if (!replySlot_) return false;
  writer_.reset(::CreateThread(nullptr, 0, &Write, this, 0, nullptr));
  reader_.reset(::CreateThread(nullptr, 0, &Read, this, 0, nullptr));
  return writer_ && reader_;
}

bool MailslotFlood::WaitForReplies(DWORD timeoutMs) {
  const ULONGLONG start = ::GetTickCount64();
  while (replies_ < count_ && ::GetTickCount64() - start < timeoutMs) ::Sleep(10);
  return replies_ >= count_;
}

DWORD WINAPI MailslotFlood::Write(void* parameter) {
  auto& self = *static_cast<MailslotFlood*>(parameter);
  // Overlapped, so that a write held by a full mailslot can be given up
  // when the flood is stopped.
  const korvane::UniqueFileHandle slot(::CreateFileA(kProgramSlot, GENERIC_WRITE, FILE_SHARE_READ,
                                                     nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED,
                                                     nullptr));
  const korvane::UniqueHandle done(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!slot || !done) return 1;
  for (uint32_t i = 0; i < self.count_ && !self.stop_; ++i) {
    const std::wstring path = self.samePath_ ? self.pathStem_ : self.pathStem_ + std::to_wstring(i);
    const auto bytes = Request(path, self.replyId_, self.size_);
    OVERLAPPED overlapped{};
    overlapped.hEvent = done.get();
    if (!::WriteFile(slot.get(), bytes.data(), static_cast<DWORD>(bytes.size()), nullptr,
                     &overlapped)) {
      if (::GetLastError() != ERROR_IO_PENDING) return 2;  // the program is gone
      while (::WaitForSingleObject(done.get(), 100) == WAIT_TIMEOUT) {
        if (self.stop_) ::CancelIoEx(slot.get(), &overlapped);
      }
    }
    DWORD written = 0;
    if (!::GetOverlappedResult(slot.get(), &overlapped, &written, TRUE)) return 2;
    ++self.written_;
  }
  return 0;
}

DWORD WINAPI MailslotFlood::Read(void* parameter) {
  auto& self = *static_cast<MailslotFlood*>(parameter);
  unsigned char reply[64];
  while (self.replies_ < self.count_ && !self.stop_) {
    DWORD read = 0;
    // The slot's read time-out lets the thread see stop_.
    if (::ReadFile(self.replySlot_.get(), reply, sizeof reply, &read, nullptr) &&
        read == kReplySize) {
      ++self.replies_;
    }
  }
  return 0;
}

int ThreadsOf(DWORD pid) {
  const korvane::UniqueFileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  if (!snapshot) return -1;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  int count = 0;
  for (BOOL more = ::Thread32First(snapshot.get(), &entry); more;
       more = ::Thread32Next(snapshot.get(), &entry)) {
    if (entry.th32OwnerProcessID == pid) ++count;
  }
  return count;
}

ProcessMemory MemoryOf(HANDLE process) {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  ProcessMemory memory;
  if (::K32GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                                sizeof counters)) {
    // Wine leaves PrivateUsage at 0 and counts the process's private bytes
    // (its resident anonymous memory) as PagefileUsage, as Windows counts
    // the commit charge; its peak is the value now, so a peak must be
    // watched for.
    memory = {counters.WorkingSetSize, counters.PeakWorkingSetSize,
              std::max(counters.PrivateUsage, counters.PagefileUsage), counters.PeakPagefileUsage};
  }
  return memory;
}

}  // namespace e2e
