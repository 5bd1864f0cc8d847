// The staged Ferrulet.dll as Explorer and the Settings dialog use it:
// registered and unregistered by regsvr32, created through COM by its
// class, initialised with a selection from the shell, and invoked; the real
// Korvane.exe beside it then shows and hashes the picked file, read from
// outside its window.
#include <gtest/gtest.h>
#include <windows.h>
// windows.h first: tlhelp32.h needs its types.
#include <tlhelp32.h>

#include <functional>
#include <string>
#include <vector>

#include "shellext/HandlerIdentity.h"
#include "shellext/Registration.h"
#include "tests/e2e/KorvaneProcess.h"
#include "tests/e2e/WindowProbe.h"
#include "tests/shellext/ShellTestSupport.h"
#include "win32/Handles.h"

namespace {

using e2e::KorvaneProcess;
using korvane::UniqueHandle;
using korvane::UniqueKey;
using shelltest::ComPtr;

constexpr DWORD kPatience = 60000;
const std::wstring kClsid(korvane::shellext::kHandlerClsidText);
const std::wstring kHandlerKey = L"*\\shellex\\ContextMenuHandlers\\Quenfold";
const std::wstring kClassKey = L"CLSID\\" + kClsid;

// The library as it is staged, beside the program.
std::wstring LibraryPath() {
  const std::wstring program = e2e::ProgramPath();
  return program.substr(0, program.find_last_of(L'\\') + 1) + L"Ferrulet.dll";
}

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs = kPatience) {
  const DWORD start = ::GetTickCount();
  while (!done()) {
    if (::GetTickCount() - start > timeoutMs) return false;
    ::Sleep(50);
  }
  return true;
}

// The default text of a key under HKEY_CLASSES_ROOT in the view `view`
// (0: this process's own); "<none>" when the key or the value is absent.
std::wstring ClassesText(const std::wstring& path, REGSAM view = 0) {
  UniqueKey key;
  if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ | view, key.put()) != 0) {
    return L"<none>";
  }
  wchar_t value[4096] = {};
  DWORD bytes = sizeof value - sizeof(wchar_t);
  if (::RegGetValueW(key.get(), nullptr, nullptr, RRF_RT_REG_SZ, nullptr, value, &bytes) != 0) {
    return L"<none>";
  }
  return value;
}

bool ClassesKeyExists(const std::wstring& path, REGSAM view = 0) {
  UniqueKey key;
  return ::RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ | view, key.put()) == 0;
}

// The other build's view of the class keys on 64-bit Windows; 0 when there
// is none.
REGSAM OtherView() { return korvane::shellext::OtherBuildsView(); }

// Runs regsvr32 as the Settings dialog does: hidden, through the shell,
// without waiting.
void Regsvr32(const std::wstring& switches) {
  wchar_t system[MAX_PATH + 1] = {};
  ::GetSystemDirectoryW(system, MAX_PATH);
  const std::wstring tool = std::wstring(system) + L"\\regsvr32.exe";
  const std::wstring parameters = switches + L" \"" + LibraryPath() + L"\"";
  ::ShellExecuteW(nullptr, L"open", tool.c_str(), parameters.c_str(), nullptr, SW_HIDE);
}

// Calls one of the library's registration entries in-process.
HRESULT CallLibrary(const char* entry) {
  const HMODULE library = ::LoadLibraryW(LibraryPath().c_str());
  if (!library) return HRESULT_FROM_WIN32(::GetLastError());
  const auto function = reinterpret_cast<HRESULT(WINAPI*)()>(
      reinterpret_cast<void*>(::GetProcAddress(library, entry)));
  const HRESULT result = function ? function() : E_NOINTERFACE;
  ::FreeLibrary(library);
  return result;
}

// Each test starts with no settings and the library not registered, and
// leaves it so.
class ShellextE2E : public e2e::FirstStart {
 protected:
  void SetUp() override {
    e2e::FirstStart::SetUp();
    CallLibrary("DllUnregisterServer");
  }
  void TearDown() override {
    CallLibrary("DllUnregisterServer");
    e2e::FirstStart::TearDown();
  }

  // A handler made by COM from the registered library, initialised with
  // `selection`.
  ComPtr<IContextMenu> Handler(IDataObject* selection) {
    ComPtr<IShellExtInit> init;
    EXPECT_EQ(::CoCreateInstance(korvane::shellext::kHandlerClsid, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_PPV_ARGS(&init)),
              S_OK);
    if (!init) return {};
    EXPECT_EQ(init->Initialize(nullptr, selection, nullptr), S_OK);
    ComPtr<IContextMenu> menu;
    EXPECT_EQ(init.As(&menu), S_OK);
    return menu;
  }

  // Builds the handler's menu and invokes its one item, as Explorer does
  // when the user picks it.
  static void PickTheItem(IContextMenu* menu) {
    shelltest::PopupMenu popup;
    ASSERT_EQ(shelltest::AddedItems(menu->QueryContextMenu(popup.get(), 0, 1, 0x7FFF, CMF_NORMAL)),
              1);
    const std::vector<shelltest::MenuItem> items = shelltest::Items(popup.get());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Text, L"Checksum with Korvane");
    EXPECT_NE(items[0].Bitmap, nullptr) << "no icon";
    CMINVOKECOMMANDINFOEX info{};
    info.cbSize = sizeof info;
    info.fMask = CMIC_MASK_UNICODE;
    info.lpVerb = MAKEINTRESOURCEA(items[0].Id - 1);
    info.lpVerbW = MAKEINTRESOURCEW(items[0].Id - 1);
    info.nShow = SW_SHOWNORMAL;
    EXPECT_EQ(menu->InvokeCommand(reinterpret_cast<CMINVOKECOMMANDINFO*>(&info)), S_OK);
  }

  // The main window of the started program once its start is over; null
  // when it does not come.
  static HWND Ready(const KorvaneProcess& k) {
    if (!k.Started()) return nullptr;
    const HWND top = probe::WaitForMainWindow(k.Pid(), kPatience);
    return top && probe::WaitForFileChecksumIdle(top, kPatience) ? top : nullptr;
  }

  shelltest::ComApartment com_;
  shelltest::TempTree tree_;
};

// The window shows `file` hashed: its path, and its MD5 as the system
// computes it.
void ExpectHashed(HWND top, const std::wstring& file, const std::vector<unsigned char>& bytes) {
  const std::wstring md5 = e2e::SystemDigest(BCRYPT_MD5_ALGORITHM, bytes);
  EXPECT_TRUE(WaitUntil([&] {
    return probe::ControlText(top, L"Edit1") == file &&
           probe::ControlText(top, L"edGenerateMD5FileChecksum") == md5;
  })) << "shows "
      << testing::PrintToString(probe::ControlText(top, L"Edit1"));
  EXPECT_TRUE(probe::WaitForFileChecksumIdle(top, kPatience));
}

TEST_F(ShellextE2E, Regsvr32RegistersAndUnregistersTheLibraryInTheBuildsOwnView) {
  Regsvr32(L"/s");
  ASSERT_TRUE(WaitUntil([] { return ClassesText(kHandlerKey) == kClsid; }));
  ASSERT_TRUE(WaitUntil([] { return ClassesText(kClassKey + L"\\InprocServer32") != L"<none>"; }));
  EXPECT_EQ(ClassesText(kClassKey + L"\\InprocServer32"), LibraryPath());
  if (const REGSAM other = OtherView()) {
    EXPECT_FALSE(ClassesKeyExists(kClassKey, other));
  }

  Regsvr32(L"/u /s");
  EXPECT_TRUE(WaitUntil([] { return !ClassesKeyExists(kHandlerKey); }));
  EXPECT_TRUE(WaitUntil([] { return !ClassesKeyExists(kClassKey); }));
}

// The other build beside this one, registered in its own view as it
// registers itself: its class with its library, and the shared handler key.
class OtherBuildRegistered {
 public:
  explicit OtherBuildRegistered(REGSAM view) : view_(view) {
    UniqueKey key;
    const std::wstring server = kClassKey + L"\\InprocServer32";
    ok_ = ::RegCreateKeyExW(HKEY_CLASSES_ROOT, server.c_str(), 0, nullptr, 0, KEY_SET_VALUE | view_,
                            nullptr, key.put(), nullptr) == 0 &&
          ::RegSetValueExW(key.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(kLibrary),
                           sizeof kLibrary) == 0;
    key.reset();
    ok_ = ok_ &&
          ::RegCreateKeyExW(HKEY_CLASSES_ROOT, kHandlerKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                            nullptr, key.put(), nullptr) == 0 &&
          ::RegSetValueExW(key.get(), nullptr, 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(kClsid.c_str()),
                           static_cast<DWORD>((kClsid.size() + 1) * sizeof(wchar_t))) == 0;
  }
  ~OtherBuildRegistered() { Unregister(); }
  bool Ok() const { return ok_; }
  // As the other build's unregistration while this build is registered: its
  // class goes, the handler key stays.
  void Unregister() {
    UniqueKey classes;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, L"CLSID", 0, KEY_ALL_ACCESS | view_, classes.put()) ==
        0) {
      ::RegDeleteTreeW(classes.get(), kClsid.c_str());
    }
  }
  static constexpr wchar_t kLibrary[] = L"C:\\Program Files (x86)\\Korvane\\Ferrulet.dll";

 private:
  REGSAM view_;
  bool ok_ = false;
};

TEST_F(ShellextE2E, UnregisteringLeavesTheHandlerKeyWhileTheOtherBuildIsRegistered) {
  const REGSAM other = OtherView();
  if (other == 0) GTEST_SKIP() << "a 32-bit system has one build and one view";
  OtherBuildRegistered otherBuild(other);
  ASSERT_TRUE(otherBuild.Ok());
  ASSERT_EQ(CallLibrary("DllRegisterServer"), S_OK);
  ASSERT_EQ(ClassesText(kClassKey + L"\\InprocServer32"), LibraryPath());

  // This build goes: its class with it, the other build's entry stays whole.
  EXPECT_EQ(CallLibrary("DllUnregisterServer"), S_OK);
  EXPECT_FALSE(ClassesKeyExists(kClassKey));
  EXPECT_EQ(ClassesText(kHandlerKey), kClsid);
  EXPECT_EQ(ClassesText(kClassKey + L"\\InprocServer32", other), OtherBuildRegistered::kLibrary);

  // Both go, the other one first: nothing is left.
  ASSERT_EQ(CallLibrary("DllRegisterServer"), S_OK);
  otherBuild.Unregister();
  EXPECT_EQ(ClassesText(kHandlerKey), kClsid);
  EXPECT_EQ(CallLibrary("DllUnregisterServer"), S_OK);
  EXPECT_FALSE(ClassesKeyExists(kHandlerKey));
  EXPECT_FALSE(ClassesKeyExists(kClassKey));
  EXPECT_FALSE(ClassesKeyExists(kClassKey, other));
}

TEST_F(ShellextE2E, ThePickedFileIsHashedByTheRunningProgram) {
  ASSERT_EQ(CallLibrary("DllRegisterServer"), S_OK);
  KorvaneProcess k(L"");
  const HWND top = Ready(k);
  ASSERT_NE(top, nullptr);

  const auto one = e2e::Pattern(300001);
  const std::wstring file = tree_.File(L"picked in explorer.bin", one);
  const ComPtr<IContextMenu> menu = Handler(shelltest::ShellSelection({file}).Get());
  ASSERT_TRUE(menu);
  PickTheItem(menu.Get());
  ExpectHashed(top, file, one);

  // Of several picked files, the first one.
  const auto first = e2e::Pattern(4097);
  const std::wstring firstFile = tree_.File(L"z first.bin", first);
  const std::wstring secondFile = tree_.File(L"a second.bin", e2e::Pattern(10));
  const ComPtr<IContextMenu> several =
      Handler(shelltest::ShellSelection({firstFile, secondFile}).Get());
  ASSERT_TRUE(several);
  PickTheItem(several.Get());
  ExpectHashed(top, firstFile, first);

  ::PostMessageW(top, WM_CLOSE, 0, 0);
  EXPECT_EQ(k.WaitForExit(20000), 0u);
}

// The path reaches the program whole; hashing a path of that length is the
// program's own matter.
TEST_F(ShellextE2E, APathLongerThanMaxPathReachesTheProgramWhole) {
  ASSERT_EQ(CallLibrary("DllRegisterServer"), S_OK);
  KorvaneProcess k(L"");
  const HWND top = Ready(k);
  ASSERT_NE(top, nullptr);

  std::wstring relative;
  for (int i = 0; i < 5; ++i) relative += (i ? L"\\" : L"") + std::wstring(70, L'k' + i);
  tree_.Folder(relative);
  const std::wstring file = tree_.File(relative + L"\\long path file.bin", e2e::Pattern(100));
  ASSERT_GT(file.size(), MAX_PATH);
  const ComPtr<IContextMenu> menu = Handler(shelltest::DropSelection({file}).Get());
  ASSERT_TRUE(menu);
  PickTheItem(menu.Get());
  EXPECT_TRUE(WaitUntil([&] { return probe::ControlText(top, L"Edit1") == file; }));
  // Whatever the program makes of the path, it is closed only once the tab
  // is idle again, as every test here closes it.
  EXPECT_TRUE(probe::WaitForFileChecksumIdle(top, kPatience));

  ::PostMessageW(top, WM_CLOSE, 0, 0);
  EXPECT_EQ(k.WaitForExit(20000), 0u);
}

// The processes of the program file Korvane.exe (windows of the same
// caption may belong to tests that make the program's windows in-process).
std::vector<DWORD> ProgramProcesses() {
  std::vector<DWORD> pids;
  const korvane::UniqueFileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  if (!snapshot || !::Process32FirstW(snapshot.get(), &entry)) return pids;
  do {
    if (::lstrcmpiW(entry.szExeFile, L"Korvane.exe") == 0) pids.push_back(entry.th32ProcessID);
  } while (::Process32NextW(snapshot.get(), &entry));
  return pids;
}

// A process that the test did not start itself, ended with the test.
class AdoptedProcess {
 public:
  explicit AdoptedProcess(DWORD pid)
      : process_(::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid)) {}
  ~AdoptedProcess() {
    if (process_ && ::WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
      ::TerminateProcess(process_.get(), 1);
      ::WaitForSingleObject(process_.get(), 5000);
    }
  }
  AdoptedProcess(const AdoptedProcess&) = delete;
  AdoptedProcess& operator=(const AdoptedProcess&) = delete;
  bool Ended(DWORD timeoutMs) const {
    return ::WaitForSingleObject(process_.get(), timeoutMs) == WAIT_OBJECT_0;
  }

 private:
  UniqueHandle process_;
};

TEST_F(ShellextE2E, WithNoProgramRunningTheItemStartsItOnTheFile) {
  ASSERT_EQ(CallLibrary("DllRegisterServer"), S_OK);
  ASSERT_TRUE(ProgramProcesses().empty()) << "a Korvane already runs";
  const auto bytes = e2e::Pattern(65536 + 3);
  const std::wstring file = tree_.File(L"no  korvane yet.bin", bytes);
  const ComPtr<IContextMenu> menu = Handler(shelltest::ShellSelection({file}).Get());
  ASSERT_TRUE(menu);
  PickTheItem(menu.Get());

  ASSERT_TRUE(WaitUntil([] { return !ProgramProcesses().empty(); })) << "the program did not start";
  const std::vector<DWORD> started = ProgramProcesses();
  ASSERT_EQ(started.size(), 1u);
  const AdoptedProcess program(started[0]);
  const HWND top = probe::WaitForMainWindow(started[0], kPatience);
  ASSERT_NE(top, nullptr);
  ExpectHashed(top, file, bytes);
  ::PostMessageW(top, WM_CLOSE, 0, 0);
  EXPECT_TRUE(program.Ended(20000)) << "the program did not end";
}

TEST_F(ShellextE2E, TheLibraryMayBeUnloadedOnceItsObjectsAreReleased) {
  ASSERT_EQ(CallLibrary("DllRegisterServer"), S_OK);
  const std::wstring file = tree_.File(L"unload.bin", {1});
  ComPtr<IContextMenu> menu = Handler(shelltest::ShellSelection({file}).Get());
  ASSERT_TRUE(menu);
  const HMODULE library = ::GetModuleHandleW(LibraryPath().c_str());
  ASSERT_NE(library, nullptr);
  const auto canUnload = reinterpret_cast<HRESULT(WINAPI*)()>(
      reinterpret_cast<void*>(::GetProcAddress(library, "DllCanUnloadNow")));
  ASSERT_NE(canUnload, nullptr);
  EXPECT_EQ(canUnload(), S_FALSE);
  menu.Reset();
  EXPECT_EQ(canUnload(), S_OK);
}

TEST_F(ShellextE2E, TheLibraryServesItsOwnClassOnly) {
  const HMODULE library = ::LoadLibraryW(LibraryPath().c_str());
  ASSERT_NE(library, nullptr);
  const auto getClassObject = reinterpret_cast<HRESULT(WINAPI*)(REFCLSID, REFIID, void**)>(
      reinterpret_cast<void*>(::GetProcAddress(library, "DllGetClassObject")));
  ASSERT_NE(getClassObject, nullptr);
  void* object = &object;
  EXPECT_EQ(getClassObject(CLSID_NULL, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
  ComPtr<IClassFactory> factory;
  EXPECT_EQ(getClassObject(korvane::shellext::kHandlerClsid, IID_PPV_ARGS(&factory)), S_OK);
  ComPtr<IContextMenu> menu;
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&menu)), S_OK);
  menu.Reset();
  factory.Reset();
  ::FreeLibrary(library);
}

}  // namespace
