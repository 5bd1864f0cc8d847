// The test harness starts no thread of its own. A thread that is still being
// set up when a short test ends its process can bring 32-bit Wine down at
// exit, after the test has passed (see the GoogleTest set-up in the top
// CMakeLists.txt).
#include <gtest/gtest.h>
#include <windows.h>
// Needs what windows.h declares.
#include <tlhelp32.h>

#include "win32/Handles.h"

namespace {

using korvane::UniqueFileHandle;
using korvane::UniqueHandle;

// The threads of this process now, or -1 when no snapshot could be taken.
int ThreadsOfThisProcess() {
  const UniqueFileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  if (!snapshot) return -1;
  const DWORD self = ::GetCurrentProcessId();
  THREADENTRY32 entry{};
  entry.dwSize = sizeof(entry);
  int count = 0;
  for (BOOL more = ::Thread32First(snapshot.get(), &entry); more;
       more = ::Thread32Next(snapshot.get(), &entry)) {
    if (entry.th32OwnerProcessID == self) ++count;
  }
  return count;
}

struct TraceCounts {
  int Before = -1;
  int During = -1;
};

// A thread that has never used GoogleTest opens a trace, as a test body
// does, and counts the process's threads before and while it is open.
DWORD WINAPI OpenFirstTrace(void* parameter) {
  auto& counts = *static_cast<TraceCounts*>(parameter);
  counts.Before = ThreadsOfThisProcess();
  {
    const testing::ScopedTrace trace(__FILE__, __LINE__, "first trace of this thread");
    counts.During = ThreadsOfThisProcess();
  }
  return 0;
}

TEST(TestHarness, FirstTraceOfAThreadStartsNoThread) {
  TraceCounts counts;
  const UniqueHandle thread(::CreateThread(nullptr, 0, &OpenFirstTrace, &counts, 0, nullptr));
  ASSERT_TRUE(thread);
  ASSERT_EQ(::WaitForSingleObject(thread.get(), INFINITE), WAIT_OBJECT_0);
  ASSERT_GT(counts.Before, 1) << "the snapshot must see this thread and the test's";
  EXPECT_EQ(counts.During, counts.Before);
}

}  // namespace
