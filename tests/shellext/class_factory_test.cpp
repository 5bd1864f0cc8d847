// The class factory: the objects it makes, and the locks that keep the
// library loaded without an object.
#include <gtest/gtest.h>
#include <windows.h>

#include "shellext/ClassFactory.h"
#include "shellext/ModuleCounts.h"
#include "tests/shellext/ShellTestSupport.h"

namespace {

using korvane::shellext::CanUnload;
using korvane::shellext::CreateClassFactory;
using shelltest::ComPtr;

korvane::shellext::HandlerSettings Settings() {
  return {L"\\\\.\\mailslot\\Pakrun\\NoOneReadsHere",
          L"C:\\nowhere\\Korvane.exe",
          {HKEY_CURRENT_USER, L"Software\\NoSuchKorvaneKey", L"C:\\nowhere\\Langs\\"},
          nullptr};
}

TEST(ClassFactory, MakesHandlersThatAnswerForBothInterfaces) {
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(CreateClassFactory(Settings(), IID_PPV_ARGS(&factory)), S_OK);
  ComPtr<IContextMenu> menu;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&menu)), S_OK);
  ComPtr<IShellExtInit> init;
  EXPECT_EQ(menu.As(&init), S_OK);
  ComPtr<IUnknown> fromMenu, fromInit;
  ASSERT_EQ(menu.As(&fromMenu), S_OK);
  ASSERT_EQ(init.As(&fromInit), S_OK);
  EXPECT_EQ(fromMenu.Get(), fromInit.Get()) << "one object, one identity";
  ComPtr<IDataObject> other;
  EXPECT_EQ(menu.As(&other), E_NOINTERFACE);
  EXPECT_EQ(other.Get(), nullptr);
}

TEST(ClassFactory, RefusesAggregationAndOtherInterfaces) {
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(CreateClassFactory(Settings(), IID_PPV_ARGS(&factory)), S_OK);
  ComPtr<IUnknown> outer;
  ASSERT_EQ(factory.As(&outer), S_OK);
  void* object = &object;
  EXPECT_EQ(factory->CreateInstance(outer.Get(), IID_IUnknown, &object), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(object, nullptr);
  object = &object;
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IDataObject, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(CreateClassFactory(Settings(), IID_IContextMenu, &object), E_NOINTERFACE);
}

TEST(ClassFactory, ALockKeepsTheLibraryLoadedWithoutAnObject) {
  EXPECT_TRUE(CanUnload());
  {
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(CreateClassFactory(Settings(), IID_PPV_ARGS(&factory)), S_OK);
    EXPECT_FALSE(CanUnload());
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  }
  EXPECT_FALSE(CanUnload());
  ComPtr<IClassFactory> again;
  ASSERT_EQ(CreateClassFactory(Settings(), IID_PPV_ARGS(&again)), S_OK);
  EXPECT_EQ(again->LockServer(FALSE), S_OK);
  again.Reset();
  EXPECT_TRUE(CanUnload());
}

}  // namespace
