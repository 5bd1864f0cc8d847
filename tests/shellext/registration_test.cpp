// The keys that registration writes and unregistration removes, in a place
// of the test's own that stands in for HKEY_CLASSES_ROOT.
#include "shellext/Registration.h"

#include <gtest/gtest.h>
#include <olectl.h>
#include <windows.h>

#include <string>

#include "shellext/HandlerIdentity.h"
#include "win32/Handles.h"

namespace {

using korvane::UniqueKey;
using korvane::shellext::ClassesPlace;
using korvane::shellext::RegisterHandler;
using korvane::shellext::UnregisterHandler;

const std::wstring kClsid(korvane::shellext::kHandlerClsidText);

class Registration : public ::testing::Test {
 protected:
  void SetUp() override {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, base_.c_str());
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, base_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                nullptr, baseKey_.put(), nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    baseKey_.reset();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, base_.c_str());
  }

  bool Exists(const std::wstring& path) const {
    UniqueKey key;
    return ::RegOpenKeyExW(HKEY_CURRENT_USER, (place_.Prefix + path).c_str(), 0, KEY_READ,
                           key.put()) == ERROR_SUCCESS;
  }

  // A text value, "<none>" when absent and "<not text>" when of another kind.
  std::wstring Text(const std::wstring& path, const wchar_t* name) const {
    wchar_t value[1024] = {};
    DWORD bytes = sizeof value - sizeof(wchar_t), type = 0;
    const LSTATUS status = ::RegGetValueW(HKEY_CURRENT_USER, (place_.Prefix + path).c_str(), name,
                                          RRF_RT_ANY, &type, value, &bytes);
    if (status != ERROR_SUCCESS) return L"<none>";
    return type == REG_SZ ? value : L"<not text>";
  }

  void Create(const std::wstring& path) {
    UniqueKey key;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, (place_.Prefix + path).c_str(), 0, nullptr, 0,
                                KEY_ALL_ACCESS, nullptr, key.put(), nullptr),
              ERROR_SUCCESS);
  }

  const std::wstring base_ =
      L"Software\\KorvaneShellextTest" + std::to_wstring(::GetCurrentProcessId());
  const ClassesPlace place_{HKEY_CURRENT_USER, base_ + L"\\"};
  UniqueKey baseKey_;
  const std::wstring library_ = L"C:\\Program Files\\Korvane\\Ferrulet.dll";
  const std::wstring classKey_ = L"CLSID\\" + kClsid;
  const std::wstring handlerKey_ = L"*\\shellex\\ContextMenuHandlers\\Quenfold";
};

TEST_F(Registration, WritesTheClassAndTheHandlerKey) {
  ASSERT_EQ(RegisterHandler(place_, library_), S_OK);
  EXPECT_NE(Text(classKey_, nullptr), L"<none>");
  EXPECT_EQ(Text(classKey_ + L"\\InprocServer32", nullptr), library_);
  EXPECT_EQ(Text(classKey_ + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
  EXPECT_EQ(Text(handlerKey_, nullptr), kClsid);
}

TEST_F(Registration, AgainReplacesTheLibraryPath) {
  ASSERT_EQ(RegisterHandler(place_, L"C:\\old\\Ferrulet.dll"), S_OK);
  ASSERT_EQ(RegisterHandler(place_, library_), S_OK);
  EXPECT_EQ(Text(classKey_ + L"\\InprocServer32", nullptr), library_);
}

TEST_F(Registration, UnregisteringRemovesEverythingItWrote) {
  ASSERT_EQ(RegisterHandler(place_, library_), S_OK);
  ASSERT_EQ(UnregisterHandler(place_), S_OK);
  EXPECT_FALSE(Exists(classKey_));
  EXPECT_FALSE(Exists(L"*\\shellex"));
  EXPECT_TRUE(Exists(L"CLSID"));
  EXPECT_TRUE(Exists(L"*"));
}

TEST_F(Registration, UnregisteringLeavesOtherHandlersAndClassesAlone) {
  Create(L"CLSID\\{00000000-1111-2222-3333-444444444444}");
  Create(L"*\\shellex\\ContextMenuHandlers\\Other");
  ASSERT_EQ(RegisterHandler(place_, library_), S_OK);
  ASSERT_EQ(UnregisterHandler(place_), S_OK);
  EXPECT_FALSE(Exists(handlerKey_));
  EXPECT_FALSE(Exists(classKey_));
  EXPECT_TRUE(Exists(L"*\\shellex\\ContextMenuHandlers\\Other"));
  EXPECT_TRUE(Exists(L"CLSID\\{00000000-1111-2222-3333-444444444444}"));
}

TEST_F(Registration, UnregisteringWhatIsNotThereSucceeds) {
  EXPECT_EQ(UnregisterHandler(place_), S_OK);
  EXPECT_FALSE(Exists(handlerKey_));
}

// The handler key cannot be made below a volatile key: what was written
// before it is taken back, and the failure is reported as a registration
// tool expects it.
TEST_F(Registration, AFailureLeavesNothingBehind) {
  UniqueKey shellex;
  ASSERT_EQ(
      ::RegCreateKeyExW(HKEY_CURRENT_USER, (place_.Prefix + L"*\\shellex").c_str(), 0, nullptr,
                        REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, shellex.put(), nullptr),
      ERROR_SUCCESS);
  EXPECT_EQ(RegisterHandler(place_, library_), SELFREG_E_CLASS);
  EXPECT_FALSE(Exists(classKey_));
  EXPECT_FALSE(Exists(handlerKey_));
  EXPECT_TRUE(Exists(L"CLSID"));
}

}  // namespace
