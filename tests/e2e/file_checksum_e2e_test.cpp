// Korvane.exe started on a file, as Explorer's "Open with" or a shortcut does,
// read from outside like a person reads the window.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/KorvaneProcess.h"
#include "tests/e2e/WindowProbe.h"

namespace {

using e2e::CloseAndExpectExitZero;
using e2e::KorvaneProcess;
using e2e::kStartTimeout;
using e2e::ScratchFolder;

using FileChecksumE2E = e2e::FirstStart;

struct Shown {
  std::wstring path, size, md5, sha1, sha256, sha384, sha512;
};

Shown Read(HWND top) {
  return {probe::ControlText(top, L"Edit1"),
          probe::ControlText(top, L"edCalculateFileSize"),
          probe::ControlText(top, L"edGenerateMD5FileChecksum"),
          probe::ControlText(top, L"edGenerateSHA1FileChecksum"),
          probe::ControlText(top, L"edGenerateSHA256FileChecksum"),
          probe::ControlText(top, L"edGenerateSHA384FileChecksum"),
          probe::ControlText(top, L"edGenerateSHA512FileChecksum")};
}

TEST_F(FileChecksumE2E, HashesTheFileNamedOnTheCommandLine) {
  ScratchFolder dir;
  const auto bytes = e2e::Pattern(3 * 1048576 + 5);
  const std::wstring file = dir.Write(L"sample.bin", bytes);
  KorvaneProcess k(L"\"" + file + L"\"");
  ASSERT_TRUE(k.Started());
  HWND top = probe::WaitForMainWindow(k.Pid(), kStartTimeout);
  ASSERT_NE(top, nullptr);
  ASSERT_TRUE(probe::WaitForFileChecksumIdle(top, 120000));
  const Shown s = Read(top);
  EXPECT_EQ(s.path, file);
  EXPECT_EQ(s.size, L"3.00 MB (3,145,733 bytes)");
  // MD5 and SHA-1 are the choices of a first start.
  EXPECT_EQ(s.md5, e2e::SystemDigest(BCRYPT_MD5_ALGORITHM, bytes));
  EXPECT_EQ(s.sha1, e2e::SystemDigest(BCRYPT_SHA1_ALGORITHM, bytes));
  EXPECT_EQ(s.sha256, L"");
  EXPECT_EQ(s.sha384, L"");
  EXPECT_EQ(s.sha512, L"");
  CloseAndExpectExitZero(k, top);
}

TEST_F(FileChecksumE2E, AsteriskInTheArgumentStandsForABlank) {
  ScratchFolder dir;
  const auto bytes = e2e::Pattern(1000);
  const std::wstring file = dir.Write(L"my file.txt", bytes);
  std::wstring argument = file;
  argument.replace(argument.find(L' '), 1, L"*");
  KorvaneProcess k(argument);
  HWND top = probe::WaitForMainWindow(k.Pid(), kStartTimeout);
  ASSERT_NE(top, nullptr);
  ASSERT_TRUE(probe::WaitForFileChecksumIdle(top, 60000));
  const Shown s = Read(top);
  EXPECT_EQ(s.path, file);
  EXPECT_EQ(s.size, L"1,000 bytes (1,000 bytes)");
  EXPECT_EQ(s.md5, e2e::SystemDigest(BCRYPT_MD5_ALGORITHM, bytes));
  CloseAndExpectExitZero(k, top);
}

TEST_F(FileChecksumE2E, AMissingFileLeavesTheTabEmpty) {
  ScratchFolder dir;
  KorvaneProcess k(L"\"" + dir.Path() + L"\\absent.bin\"");
  HWND top = probe::WaitForMainWindow(k.Pid(), kStartTimeout);
  ASSERT_NE(top, nullptr);
  ASSERT_TRUE(probe::WaitForFileChecksumIdle(top, 60000));
  const Shown s = Read(top);
  EXPECT_EQ(s.path, L"");
  EXPECT_EQ(s.size, L"");
  EXPECT_EQ(s.md5, L"");
  CloseAndExpectExitZero(k, top);
}

TEST_F(FileChecksumE2E, ClosingDuringARunEndsTheProgramAtOnceWithExitCodeZero) {
  ScratchFolder dir;
  // 2 GiB: far longer to hash than the test waits (2,048 views, 1,024 pauses
  // of 5 ms alone).
  const std::wstring file = dir.Sized(L"large.bin", 2LL << 30);
  KorvaneProcess k(L"\"" + file + L"\"");
  HWND top = probe::WaitForMainWindow(k.Pid(), kStartTimeout);
  ASSERT_NE(top, nullptr);
  const DWORD start = GetTickCount();
  while (probe::ControlEnabled(top, L"Button13") && GetTickCount() - start < 20000) Sleep(10);
  ASSERT_FALSE(probe::ControlEnabled(top, L"Button13")) << "the run never started";
  PostMessageW(top, WM_CLOSE, 0, 0);
  EXPECT_EQ(k.WaitForExit(5000), 0u);
}

}  // namespace
