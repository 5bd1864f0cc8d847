// The guarded read under Windows exception handling: a fault on a read of the
// armed view comes back as false; every other fault goes on to the next
// handler. A handler of the test's own, registered last, stands in for the
// program's crash: it makes the block readable and writable and resumes, so
// that a fault which the guard wrongly passed on, or wrongly kept, shows up
// as a count instead of a dead test.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>

#include "win32/GuardedView.h"
#include "win32/Handles.h"

namespace {

using korvane::ReadViewGuarded;

char* gBlock = nullptr;
size_t gPage = 0;
volatile LONG gPassedOn = 0;

LONG CALLBACK Fallback(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD& rec = *info->ExceptionRecord;
  if (rec.ExceptionCode != EXCEPTION_ACCESS_VIOLATION || rec.NumberParameters < 2) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  const auto address = static_cast<uintptr_t>(rec.ExceptionInformation[1]);
  const auto begin = reinterpret_cast<uintptr_t>(gBlock);
  if (address < begin || address >= begin + 2 * gPage) return EXCEPTION_CONTINUE_SEARCH;
  DWORD old;
  ::VirtualProtect(gBlock, 2 * gPage, PAGE_READWRITE, &old);
  ::InterlockedIncrement(&gPassedOn);
  return EXCEPTION_CONTINUE_EXECUTION;
}

// Two pages: the first read-only, the second inaccessible.
class GuardedViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SYSTEM_INFO si;
    ::GetSystemInfo(&si);
    gPage = si.dwPageSize;
    gBlock = static_cast<char*>(
        ::VirtualAlloc(nullptr, 2 * gPage, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    ASSERT_NE(gBlock, nullptr);
    gBlock[0] = 42;
    DWORD old;
    ASSERT_TRUE(::VirtualProtect(gBlock, gPage, PAGE_READONLY, &old));
    ASSERT_TRUE(::VirtualProtect(gBlock + gPage, gPage, PAGE_NOACCESS, &old));
    gPassedOn = 0;
    fallback_ = ::AddVectoredExceptionHandler(0, &Fallback);
    ASSERT_NE(fallback_, nullptr);
  }
  void TearDown() override {
    ::RemoveVectoredExceptionHandler(fallback_);
    ::VirtualFree(gBlock, 0, MEM_RELEASE);
  }

  static volatile const char* Readable() { return gBlock; }
  static volatile const char* Lost() { return gBlock + gPage; }

  void* fallback_ = nullptr;
};

TEST_F(GuardedViewTest, FaultInsideTheViewIsAFailedRead) {
  for (int round = 0; round < 3; ++round) {
    int before = 0;
    int after = 0;
    EXPECT_FALSE(ReadViewGuarded(gBlock, 2 * gPage, [&] {
      before = Readable()[0];
      after = Lost()[5];
    }));
    EXPECT_EQ(before, 42);
    EXPECT_EQ(after, 0) << "the read after the fault must not run";
  }
  int value = 0;
  EXPECT_TRUE(ReadViewGuarded(gBlock, gPage, [&] { value = Readable()[0]; }));
  EXPECT_EQ(value, 42);
  EXPECT_EQ(gPassedOn, 0);
}

TEST_F(GuardedViewTest, FaultOutsideTheViewIsPassedOn) {
  EXPECT_TRUE(ReadViewGuarded(gBlock, gPage, [] { (void)Lost()[0]; }));
  EXPECT_EQ(gPassedOn, 1);
}

TEST_F(GuardedViewTest, WriteIntoTheViewIsPassedOn) {
  EXPECT_TRUE(
      ReadViewGuarded(gBlock, gPage, [] { const_cast<volatile char*>(Readable())[1] = 7; }));
  EXPECT_EQ(gPassedOn, 1);
  EXPECT_EQ(gBlock[1], 7);
}

struct Handshake {
  HANDLE armed;
  HANDLE done;
};

DWORD WINAPI ReadLostPage(void* param) {
  auto* hs = static_cast<Handshake*>(param);
  ::WaitForSingleObject(hs->armed, INFINITE);
  (void)*static_cast<volatile const char*>(gBlock + gPage);
  ::SetEvent(hs->done);
  return 0;
}

TEST_F(GuardedViewTest, FaultOnAnotherThreadIsPassedOn) {
  korvane::UniqueHandle armed(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  korvane::UniqueHandle done(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  ASSERT_TRUE(armed && done);
  Handshake hs{armed.get(), done.get()};
  korvane::UniqueHandle thread(::CreateThread(nullptr, 0, &ReadLostPage, &hs, 0, nullptr));
  ASSERT_TRUE(thread);
  // This thread guards the lost page while the other one reads it.
  EXPECT_TRUE(ReadViewGuarded(gBlock, 2 * gPage, [&hs] {
    ::SetEvent(hs.armed);
    ::WaitForSingleObject(hs.done, INFINITE);
  }));
  ::WaitForSingleObject(thread.get(), INFINITE);
  EXPECT_EQ(gPassedOn, 1);
}

TEST_F(GuardedViewTest, GuardEndsWithItsCall) {
  EXPECT_THROW(ReadViewGuarded(gBlock, 2 * gPage, [] { throw std::runtime_error("out"); }),
               std::runtime_error);
  EXPECT_FALSE(ReadViewGuarded(gBlock, 2 * gPage, [] { (void)Lost()[0]; }));
  EXPECT_EQ(gPassedOn, 0);
  (void)Lost()[0];  // no guard armed any more
  EXPECT_EQ(gPassedOn, 1);
}

TEST_F(GuardedViewTest, InnerGuardLeavesOuterViewToOuterGuard) {
  bool innerReturned = false;
  EXPECT_FALSE(ReadViewGuarded(gBlock + gPage, gPage, [&] {
    innerReturned = ReadViewGuarded(gBlock, gPage, [] { (void)Lost()[0]; });
    innerReturned = true;
  }));
  EXPECT_FALSE(innerReturned);
  EXPECT_EQ(gPassedOn, 0);
  (void)Lost()[0];
  EXPECT_EQ(gPassedOn, 1);
}

}  // namespace
