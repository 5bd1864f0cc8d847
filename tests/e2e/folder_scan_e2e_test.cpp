// The Scan Folder tab of the real Korvane.exe, driven from outside as a
// person drives it.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/KorvaneProcess.h"
#include "tests/e2e/WindowProbe.h"

namespace {

using e2e::KorvaneProcess;
using e2e::kStartTimeout;
using e2e::ScratchFolder;

using FolderScanE2E = e2e::FirstStart;

// Waits until the tab shows a running scan: Stop enabled and Scan disabled.
// Stop is enabled a moment before Scan is disabled (so that it can take the
// focus), so the two are read together.
bool WaitForRunningScan(HWND top, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (!probe::ControlEnabled(top, L"Button14") || probe::ControlEnabled(top, L"Button8")) {
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(10);
  }
  return true;
}

TEST_F(FolderScanE2E, ClosingDuringAScanEndsTheProgramAtOnceWithExitCodeZero) {
  ScratchFolder dir;
  // 64 GiB of a sparse file: far longer to hash than the test waits.
  dir.Sized(L"huge.bin", 64LL << 30);
  KorvaneProcess k(L"");
  ASSERT_TRUE(k.Started());
  HWND top = probe::WaitForMainWindow(k.Pid(), kStartTimeout);
  ASSERT_NE(top, nullptr);
  const HWND folder = probe::FindControl(top, L"edFolder");
  const HWND mask = probe::FindControl(top, L"edFileMask");
  const HWND scan = probe::FindControl(top, L"Button8");
  ASSERT_TRUE(folder != nullptr && mask != nullptr && scan != nullptr);
  SendMessageW(folder, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(dir.Path().c_str()));
  SendMessageW(mask, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"*.bin"));
  PostMessageW(scan, BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitForRunningScan(top, 20000)) << "the scan never started";
  PostMessageW(top, WM_CLOSE, 0, 0);
  EXPECT_EQ(k.WaitForExit(20000), 0u);
}

}  // namespace
