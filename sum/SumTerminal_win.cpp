#include "sum/SumTerminal_win.h"

#include <algorithm>
#include <cstdio>

#include "win32/StringConv.h"

namespace korvane {
namespace {

constexpr size_t kOutBuffer = 64 * 1024;
// WriteConsoleW is given at most this many characters at a time.
constexpr size_t kConsoleChunk = 8192;

}  // namespace

TSumTerminal::TSumTerminal() {
  Open(out_, STD_OUTPUT_HANDLE);
  Open(err_, STD_ERROR_HANDLE);
}

TSumTerminal::~TSumTerminal() {
  Progress({});
  Flush();
}

void TSumTerminal::Open(TStream& Stream, DWORD Which) {
  Stream.Handle = ::GetStdHandle(Which);
  if (Stream.Handle == INVALID_HANDLE_VALUE) Stream.Handle = nullptr;
  DWORD mode = 0;
  Stream.Console = Stream.Handle != nullptr && ::GetConsoleMode(Stream.Handle, &mode) != 0;
}

void TSumTerminal::WriteBytes(TStream& Stream) {
  size_t at = 0;
  while (at < Stream.Pending.size() && !Stream.Failed) {
    const DWORD asked = static_cast<DWORD>(std::min<size_t>(Stream.Pending.size() - at, 1 << 20));
    DWORD wrote = 0;
    if (Stream.Handle == nullptr ||
        !::WriteFile(Stream.Handle, Stream.Pending.data() + at, asked, &wrote, nullptr) ||
        wrote == 0) {
      Stream.Failed = true;
      break;
    }
    at += wrote;
  }
  Stream.Pending.clear();
}

void TSumTerminal::WriteNow(TStream& Stream, std::wstring_view Text) {
  if (Stream.Failed) return;
  if (Stream.Console) {
    while (!Text.empty()) {
      const DWORD asked = static_cast<DWORD>(std::min(Text.size(), kConsoleChunk));
      DWORD wrote = 0;
      if (!::WriteConsoleW(Stream.Handle, Text.data(), asked, &wrote, nullptr) || wrote == 0) {
        Stream.Failed = true;
        return;
      }
      Text.remove_prefix(wrote);
    }
    return;
  }
  Stream.Pending += WideToUtf8(Text);
}

void TSumTerminal::WipeProgress() {
  if (progressShown_ == 0) return;
  std::wstring wipe = L"\r";
  wipe.append(progressShown_, L' ');
  wipe += L'\r';
  WriteNow(err_, wipe);
  progressShown_ = 0;
}

void TSumTerminal::Out(std::wstring_view Text) {
  SrwLock::Exclusive hold(lock_);
  if (out_.Console) WipeProgress();
  WriteNow(out_, Text);
  if (out_.Pending.size() >= kOutBuffer) WriteBytes(out_);
}

void TSumTerminal::Err(std::wstring_view Text) {
  SrwLock::Exclusive hold(lock_);
  WriteBytes(out_);
  WipeProgress();
  WriteNow(err_, Text);
  WriteBytes(err_);
}

void TSumTerminal::Flush() {
  SrwLock::Exclusive hold(lock_);
  WriteBytes(out_);
  WriteBytes(err_);
}

void TSumTerminal::Progress(std::wstring_view Line) {
  SrwLock::Exclusive hold(lock_);
  if (!err_.Console) return;
  WipeProgress();
  if (Line.empty()) return;
  WriteBytes(out_);
  WriteNow(err_, Line);
  progressShown_ = Line.size();
}

std::wstring SumProgressLine(uint64_t Fed, uint64_t Total, uint64_t Files) {
  const auto size = [](uint64_t Bytes) {
    static constexpr const wchar_t* kUnits[] = {L"B", L"KiB", L"MiB", L"GiB", L"TiB", L"PiB"};
    double value = static_cast<double>(Bytes);
    size_t unit = 0;
    while (value >= 1024 && unit + 1 < std::size(kUnits)) {
      value /= 1024;
      ++unit;
    }
    wchar_t text[32];
    if (unit == 0) {
      std::swprintf(text, 32, L"%llu B", static_cast<unsigned long long>(Bytes));
    } else {
      std::swprintf(text, 32, L"%.1f %ls", value, kUnits[unit]);
    }
    return std::wstring(text);
  };
  std::wstring line = L"korvane-sum: " + size(Fed);
  if (Total != 0) {
    const uint64_t percent = std::min<uint64_t>(100, Fed / std::max<uint64_t>(1, Total / 100));
    line += L" of " + size(Total) + L" (" + std::to_wstring(percent) + L"%)";
  }
  line += L", " + std::to_wstring(Files) + (Files == 1 ? L" file" : L" files");
  return line;
}

TSumProgress::TSumProgress(TSumTerminal& Terminal, const std::atomic<uint64_t>& Fed,
                           const std::atomic<uint64_t>& Total, const std::atomic<uint64_t>& Files)
    : terminal_(Terminal), fed_(Fed), total_(Total), files_(Files) {
  if (!terminal_.ErrIsConsole()) return;
  done_.reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!done_) return;
  thread_.reset(::CreateThread(nullptr, 0, &TSumProgress::Entry, this, 0, nullptr));
}

TSumProgress::~TSumProgress() {
  if (thread_) {
    ::SetEvent(done_.get());
    ::WaitForSingleObject(thread_.get(), INFINITE);
  }
  terminal_.Progress({});
}

DWORD WINAPI TSumProgress::Entry(void* Self) noexcept {
  static_cast<TSumProgress*>(Self)->Run();
  return 0;
}

void TSumProgress::Run() noexcept {
  if (::WaitForSingleObject(done_.get(), 1000) != WAIT_TIMEOUT) return;
  do {
    try {
      terminal_.Progress(SumProgressLine(fed_.load(), total_.load(), files_.load()));
    } catch (...) {
      return;  // out of memory: no more progress
    }
  } while (::WaitForSingleObject(done_.get(), 250) == WAIT_TIMEOUT);
}

}  // namespace korvane
