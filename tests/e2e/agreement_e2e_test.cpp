// The agreement at the first start of Korvane.exe, seen from outside: it
// comes before any other window, and only Accept lets the program start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/KorvaneProcess.h"
#include "tests/e2e/WindowProbe.h"

namespace {

using e2e::KorvaneProcess;
using e2e::kStartTimeout;

constexpr wchar_t kAgreementCaption[] = L"End User License Agreement";

// A machine where Korvane never ran: no settings at all.
class AgreementE2E : public ::testing::Test {
 protected:
  void SetUp() override { ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, e2e::kProgramKey); }
  void TearDown() override { SetUp(); }
};

struct VisibleWindows {
  DWORD Pid;
  std::vector<HWND> Found;
};

BOOL CALLBACK CollectVisible(HWND w, LPARAM lp) {
  auto* v = reinterpret_cast<VisibleWindows*>(lp);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(w, &owner);
  if (owner == v->Pid && ::IsWindowVisible(w)) v->Found.push_back(w);
  return TRUE;
}

std::vector<HWND> VisibleWindowsOf(DWORD pid) {
  VisibleWindows v{pid, {}};
  ::EnumWindows(CollectVisible, reinterpret_cast<LPARAM>(&v));
  return v.Found;
}

// Waits for the agreement dialog of `pid`, the window titled as it is.
HWND WaitForAgreement(DWORD pid) {
  HWND dialog = probe::WaitForAgreement(pid, kStartTimeout);
  if (dialog) {
    EXPECT_EQ(probe::Text(dialog), kAgreementCaption);
  }
  return dialog;
}

// The value "EulaAccepted": -1 when absent.
long long StoredAcceptance() {
  DWORD value = 0;
  DWORD size = sizeof value;
  if (::RegGetValueW(HKEY_LOCAL_MACHINE, e2e::kProgramKey, L"EulaAccepted", RRF_RT_REG_DWORD,
                     nullptr, &value, &size) != ERROR_SUCCESS) {
    return -1;
  }
  return value;
}

TEST_F(AgreementE2E, TheAgreementComesFirstAndDeclineOrAltF4EndWithZeroAndWriteNothing) {
  struct Case {
    const char* Name;
    bool AltF4;
  } cases[] = {{"Decline", false}, {"Alt+F4", true}};
  for (const Case& c : cases) {
    KorvaneProcess k(L"");
    ASSERT_TRUE(k.Started()) << c.Name;
    HWND dialog = WaitForAgreement(k.Pid());
    ASSERT_NE(dialog, nullptr) << c.Name;
    // No other window of the program exists yet.
    EXPECT_EQ(VisibleWindowsOf(k.Pid()), std::vector<HWND>{dialog}) << c.Name;
    EXPECT_EQ(probe::FindMainWindow(k.Pid()), nullptr) << c.Name;
    EXPECT_EQ(probe::ControlText(dialog, L"Button2"), L"&Decline");
    if (c.AltF4) {
      ::PostMessageW(dialog, WM_SYSKEYDOWN, VK_F4, LPARAM{1} << 29);
    } else {
      ::PostMessageW(probe::FindControl(dialog, L"Button2"), BM_CLICK, 0, 0);
    }
    EXPECT_EQ(k.WaitForExit(20000), 0u) << c.Name;
    EXPECT_EQ(StoredAcceptance(), -1) << c.Name;
  }
}

TEST_F(AgreementE2E, AcceptIsRememberedAndTheMainWindowAppears) {
  {
    KorvaneProcess k(L"");
    ASSERT_TRUE(k.Started());
    HWND dialog = WaitForAgreement(k.Pid());
    ASSERT_NE(dialog, nullptr);
    // The agreement text shipped beside the program is shown.
    EXPECT_NE(probe::ControlText(dialog, L"RichEdit1").find(L"END USER LICENSE AGREEMENT"),
              std::wstring::npos);
    HWND top = probe::AcceptAgreement(dialog, kStartTimeout);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(StoredAcceptance(), 1);
    ::PostMessageW(top, WM_CLOSE, 0, 0);
    EXPECT_EQ(k.WaitForExit(20000), 0u);
  }
  // The next start goes straight to the main window.
  KorvaneProcess again(L"");
  ASSERT_TRUE(again.Started());
  HWND top = probe::WaitForMainWindow(again.Pid(), kStartTimeout);
  ASSERT_NE(top, nullptr);
  for (HWND w : VisibleWindowsOf(again.Pid())) EXPECT_NE(probe::Text(w), kAgreementCaption);
  ::PostMessageW(top, WM_CLOSE, 0, 0);
  EXPECT_EQ(again.WaitForExit(20000), 0u);
}

}  // namespace
