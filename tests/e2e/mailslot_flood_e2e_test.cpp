// Bursts of requests on the program's mailslot, written from this process
// as a misbehaving sender would: every request is answered, the window keeps
// answering its messages and painting, and closes promptly meanwhile, and the
// program's threads stay bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "tests/e2e/KorvaneProcess.h"
#include "tests/e2e/MailslotFlood.h"
#include "tests/e2e/WindowProbe.h"

namespace {

using e2e::KorvaneProcess;
using e2e::StartAndWait;

// What the window must do however long a burst takes to drain.
constexpr UINT kAnswerBoundMs = 1000;
constexpr DWORD kCloseBoundMs = 5000;
// The program's own threads beside its dispatch threads: the window's, the
// mailslot reader, and a few of the system's.
constexpr int kMostThreads = 16 + 12;

class FloodE2E : public e2e::FirstStart {
 protected:
  // Starts the program, and once its window is idle a burst of `count`
  // requests naming files that do not exist: each brings the window forward
  // before the hash finds nothing to do.
  void StartBurst(uint32_t count) {
    program_.emplace(L"");
    top_ = StartAndWait(*program_);
    ASSERT_NE(top_, nullptr);
    flood_.emplace(count, 1024, L"Z:\\no\\such\\file-", false,
                   static_cast<int32_t>(::GetCurrentProcessId()));
    ASSERT_TRUE(flood_->Start());
  }

  std::optional<KorvaneProcess> program_;
  HWND top_ = nullptr;
  std::optional<e2e::MailslotFlood> flood_;
};

TEST_F(FloodE2E, ABurstOfMissingPathsIsAnsweredWholeWhileTheWindowAnswers) {
  const uint32_t count = 1000;
  ASSERT_NO_FATAL_FAILURE(StartBurst(count));
  int mostThreads = 0, unanswered = 0;
  const ULONGLONG start = ::GetTickCount64();
  while (flood_->Replies() < count && ::GetTickCount64() - start < 240000) {
    mostThreads = std::max(mostThreads, e2e::ThreadsOf(program_->Pid()));
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutW(top_, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerBoundMs, &result)) {
      ++unanswered;
    }
    ::Sleep(50);
  }
  EXPECT_EQ(flood_->Written(), count);
  EXPECT_EQ(flood_->Replies(), count);
  EXPECT_EQ(unanswered, 0);
  EXPECT_GT(mostThreads, 0);
  EXPECT_LE(mostThreads, kMostThreads);
  // Nothing of the burst is left in the window.
  EXPECT_EQ(probe::ControlText(top_, L"edCalculateFileSize"), L"");
  ::PostMessageW(top_, WM_CLOSE, 0, 0);
  EXPECT_EQ(program_->WaitForExit(20000), 0u);
}

TEST_F(FloodE2E, TheWindowClosesPromptlyDuringABurst) {
  const uint32_t count = 2000;
  ASSERT_NO_FATAL_FAILURE(StartBurst(count));
  const ULONGLONG start = ::GetTickCount64();
  while (flood_->Replies() < 50 && ::GetTickCount64() - start < 60000) ::Sleep(10);
  ASSERT_GE(flood_->Replies(), 50u);
  ASSERT_LT(flood_->Replies(), count) << "the burst ended before the close was sent";
  ::PostMessageW(top_, WM_CLOSE, 0, 0);
  EXPECT_EQ(program_->WaitForExit(kCloseBoundMs), 0u);
}

// While a File Checksum run of a large file goes on, the tab refuses every
// path that comes; while a folder scan goes on, every path is taken and
// found missing. Either way a burst drains during the run, and the window
// answers throughout. The worst answer is printed (the target is 100 ms;
// the bound asserted here is generous, for a loaded machine).
TEST_F(FloodE2E, ABurstDuringARunOrAScanLeavesTheWindowAnswering) {
  const uint32_t count = 1000;
  const struct {
    const char* Name;
    const wchar_t* Field;
    const wchar_t* Button;
    const wchar_t* Text;  // the large file, or the folder that holds it
  } runs[] = {{"File Checksum run", L"Edit1", L"Button13", nullptr},
              {"folder scan", L"edFolder", L"Button8", L""}};
  e2e::ScratchFolder folder;
  // 64 GiB of a sparse file: far longer to hash than a burst takes to drain;
  // the window is closed during the run once the burst is answered.
  const std::wstring big = folder.Sized(L"big.bin", 64LL << 30);
  for (const auto& run : runs) {
    SCOPED_TRACE(run.Name);
    program_.emplace(L"");
    top_ = StartAndWait(*program_);
    ASSERT_NE(top_, nullptr);
    HWND field = probe::FindControl(top_, run.Field);
    HWND button = probe::FindControl(top_, run.Button);
    ASSERT_TRUE(field && button);
    const std::wstring text = run.Text == nullptr ? big : folder.Path();
    ::SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (run.Text != nullptr) {
      ::SendMessageW(probe::FindControl(top_, L"edFileMask"), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(L"*.bin"));
    }
    ::PostMessageW(button, BM_CLICK, 0, 0);
    const ULONGLONG start = ::GetTickCount64();
    while (::IsWindowEnabled(button) && ::GetTickCount64() - start < 60000) ::Sleep(1);
    ASSERT_FALSE(::IsWindowEnabled(button)) << "the run did not start";
    flood_.emplace(count, 1024, L"Z:\\no\\such\\file-", false,
                   static_cast<int32_t>(::GetCurrentProcessId()));
    ASSERT_TRUE(flood_->Start());
    LARGE_INTEGER frequency{};
    ::QueryPerformanceFrequency(&frequency);
    double worstMs = 0;
    uint32_t repliesInRun = 0;
    int unanswered = 0;
    while (!::IsWindowEnabled(button) && flood_->Replies() < count &&
           ::GetTickCount64() - start < 240000) {
      LARGE_INTEGER before{}, after{};
      ::QueryPerformanceCounter(&before);
      DWORD_PTR result = 0;
      if (!::SendMessageTimeoutW(top_, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerBoundMs, &result)) {
        ++unanswered;
      }
      ::QueryPerformanceCounter(&after);
      worstMs = std::max(worstMs, 1000.0 * static_cast<double>(after.QuadPart - before.QuadPart) /
                                      static_cast<double>(frequency.QuadPart));
      repliesInRun = flood_->Replies();
      ::Sleep(5);
    }
    std::printf("%s: %u of %u paths answered during it, worst WM_NULL answer %.1f ms\n", run.Name,
                repliesInRun, count, worstMs);
    EXPECT_FALSE(::IsWindowEnabled(button)) << "the run ended before the burst was answered";
    EXPECT_EQ(unanswered, 0);
    EXPECT_LT(worstMs, static_cast<double>(kAnswerBoundMs));
    EXPECT_TRUE(flood_->WaitForReplies(240000));
    EXPECT_EQ(flood_->Replies(), count);
    flood_.reset();
    ::PostMessageW(top_, WM_CLOSE, 0, 0);
    EXPECT_EQ(program_->WaitForExit(20000), 0u);
    program_.reset();
  }
}

// The window is made to repaint while a burst drains: it paints while most
// of the burst is still unanswered, not only once the burst is over.
TEST_F(FloodE2E, TheWindowPaintsWhileABurstDrains) {
  const uint32_t count = 1000;
  ASSERT_NO_FATAL_FAILURE(StartBurst(count));
  const ULONGLONG start = ::GetTickCount64();
  while (flood_->Replies() < 50 && ::GetTickCount64() - start < 60000) ::Sleep(10);
  ASSERT_GE(flood_->Replies(), 50u);
  ASSERT_TRUE(::InvalidateRect(top_, nullptr, FALSE));
  ASSERT_LT(flood_->Replies(), count) << "the burst ended before the window was invalidated";
  RECT dirty{};
  while (::GetUpdateRect(top_, &dirty, FALSE) && flood_->Replies() < count &&
         ::GetTickCount64() - start < 240000)
    ::Sleep(1);
  const uint32_t answeredWhenPainted = flood_->Replies();
  EXPECT_FALSE(::GetUpdateRect(top_, &dirty, FALSE)) << "the window never painted";
  EXPECT_LT(answeredWhenPainted, count) << "the window painted only once the burst was over";
  // The burst goes on to its end, every request answered.
  EXPECT_TRUE(flood_->WaitForReplies(240000));
  EXPECT_EQ(flood_->Replies(), count);
  ::PostMessageW(top_, WM_CLOSE, 0, 0);
  EXPECT_EQ(program_->WaitForExit(20000), 0u);
}

}  // namespace
