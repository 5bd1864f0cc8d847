// A registry error raised while a window is created: shown in the error box
// owned by that window, and the rest of the creation handler skipped.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "settings/CreationSteps.h"
#include "tests/wine/check_test_support.h"
#include "win32/Handles.h"

namespace {

using namespace korvane;

// A hidden top-level window standing in for the window being created.
struct OwnerWindow {
  HWND Handle = ::CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                                  nullptr, nullptr, nullptr);
  ~OwnerWindow() {
    if (Handle) ::DestroyWindow(Handle);
  }
};

class CreationStepsTest : public ::testing::Test {
 protected:
  // Runs `call` while a watcher reads and closes any box it shows.
  bool Watched(const std::function<bool()>& call) {
    bool result = false;
    box = korvane::testing::WatchBoxes([&] { result = call(); });
    return result;
  }

  // RunCreationSteps on three steps of which `failing` (1-based; 0: none)
  // runs `raise`.
  bool Run(HWND owner, int failing, const std::function<void()>& raise) {
    auto step = [&](int n) {
      ran.push_back(n);
      if (n == failing) raise();
    };
    return Watched([&] {
      return RunCreationSteps(owner, {[&] { step(1); }, [&] { step(2); }, [&] { step(3); }});
    });
  }

  std::vector<int> ran;
  korvane::testing::SeenBox box;
};

TEST_F(CreationStepsTest, AllStepsRunWhenNoneFails) {
  OwnerWindow owner;
  EXPECT_TRUE(Run(owner.Handle, 0, [] {}));
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(CreationStepsTest, RegistryErrorIsShownAndSkipsTheRest) {
  OwnerWindow owner;
  ASSERT_NE(owner.Handle, nullptr);
  EXPECT_FALSE(Run(owner.Handle, 2, [] { throw ERegistry(L"Invalid data type for 'MD5'"); }));
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  ASSERT_TRUE(box.Found);
  EXPECT_EQ(box.Caption, L"Error");
  EXPECT_EQ(box.Texts, std::vector<std::wstring>{L"Invalid data type for 'MD5'"});
  EXPECT_EQ(box.Owner, owner.Handle);
  EXPECT_TRUE(box.WarningIcon);
}

// A wrongly typed value read by a real step, on a scratch key.
TEST_F(CreationStepsTest, WronglyTypedValueEndsTheHandler) {
  const std::wstring key =
      L"Software\\KorvaneTest\\Steps" + std::to_wstring(::GetCurrentProcessId());
  RegWriteString(HKEY_CURRENT_USER, L"\\" + key, L"SHA1", L"not a number");
  OwnerWindow owner;
  EXPECT_FALSE(Run(owner.Handle, 1, [&] { RegReadBool(HKEY_CURRENT_USER, L"\\" + key, L"SHA1"); }));
  ::RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
  ::RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\KorvaneTest");  // unless other tests use it
  EXPECT_EQ(ran, std::vector<int>{1});
  ASSERT_TRUE(box.Found);
  EXPECT_EQ(box.Texts, std::vector<std::wstring>{L"Failed to get data for 'SHA1'"});
}

// Before any window exists (the agreement gate) the box has no owner.
TEST_F(CreationStepsTest, ErrorWithoutAnOwnerIsShownToo) {
  EXPECT_FALSE(Run(nullptr, 3, [] { throw ERegistry(L"Failed to set data for 'EulaAccepted'"); }));
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  ASSERT_TRUE(box.Found);
  EXPECT_EQ(box.Owner, nullptr);
  EXPECT_EQ(box.Texts, std::vector<std::wstring>{L"Failed to set data for 'EulaAccepted'"});
}

TEST_F(CreationStepsTest, OtherExceptionsPassThrough) {
  OwnerWindow owner;
  EXPECT_THROW(Run(owner.Handle, 1, [] { throw std::runtime_error("not the registry"); }),
               std::runtime_error);
  EXPECT_EQ(ran, std::vector<int>{1});
}

// An event handler that stores a setting goes through the same path.
TEST_F(CreationStepsTest, OneOperationShowsItsRegistryErrorToo) {
  OwnerWindow owner;
  bool finished = false;
  EXPECT_TRUE(
      Watched([&] { return RunShowingRegistryError(owner.Handle, [&] { finished = true; }); }));
  EXPECT_TRUE(finished);
  EXPECT_FALSE(box.Found);
  EXPECT_FALSE(Watched([&] {
    return RunShowingRegistryError(owner.Handle,
                                   [] { throw ERegistry(L"Failed to set data for 'MD5'"); });
  }));
  ASSERT_TRUE(box.Found);
  EXPECT_EQ(box.Caption, L"Error");
  EXPECT_EQ(box.Texts, std::vector<std::wstring>{L"Failed to set data for 'MD5'"});
  EXPECT_EQ(box.Owner, owner.Handle);
}

}  // namespace
