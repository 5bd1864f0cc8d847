// The main window's start: its timers, the elevated drag and drop set-up,
// the program path in the registry, and one File Checksum run at a time
// whatever the order of timers, drops and mailslot paths.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ops/Messages.h"
#include "ops/WorkerThread.h"
#include "settings/uRegistryFunctions.h"
#include "tests/wine/IpcTestSupport.h"
#include "tests/wine/check_test_support.h"
#include "tests/wine/every_pass.h"
#include "tests/wine/form_fixture.h"

namespace korvane::testing {
namespace {

// File Checksum workers started through the swappable creation, each held
// before it runs until Release().
class HeldWorkers {
 public:
  HeldWorkers() : release_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    ReplaceThreadCreator([this](LPTHREAD_START_ROUTINE entry, void* parameter) -> HANDLE {
      ++starts_;
      auto start = std::make_unique<Start>(Start{entry, parameter, release_.get()});
      HANDLE thread = ::CreateThread(nullptr, 0, &Held, start.get(), 0, nullptr);
      if (thread != nullptr) static_cast<void>(start.release());
      return thread;
    });
  }
  ~HeldWorkers() {
    Release();
    ReplaceThreadCreator({});
  }
  HeldWorkers(const HeldWorkers&) = delete;
  HeldWorkers& operator=(const HeldWorkers&) = delete;

  // Lets every held worker, and every later one, run. Any thread may call it.
  void Release() { ::SetEvent(release_.get()); }
  int Starts() const { return starts_; }

 private:
  struct Start {
    LPTHREAD_START_ROUTINE Entry;
    void* Parameter;
    HANDLE Release;
  };
  static DWORD WINAPI Held(void* parameter) {
    const std::unique_ptr<Start> start(static_cast<Start*>(parameter));
    ::WaitForSingleObject(start->Release, INFINITE);
    return start->Entry(start->Parameter);
  }

  UniqueHandle release_;
  int starts_ = 0;  // counted on the window's thread
};

class MainWindowRunsTest : public MainWindowTest {
 protected:
  // A main window that listens on a mailslot of its own.
  TForm1& CreateListening(const std::wstring& commandLine = L"Korvane.exe") {
    form_.reset();
    mailslot_ = ipctest::UniqueName();
    form_ = std::make_unique<TForm1>(commandLine, Settings(), mailslot_);
    return *form_;
  }

  // Sends `path` to the window's mailslot and waits, without serving any
  // message, until the path is queued for the window.
  void SendPathAndWaitTillQueued(const std::wstring& path) {
    ipctest::Send(mailslot_, {ipctest::Utf16Path(path)});
    const ULONGLONG start = ::GetTickCount64();
    MSG queued;
    while (
        !::PeekMessageW(&queued, form_->Handle(), kIpcPathMessage, kIpcPathMessage, PM_NOREMOVE)) {
      ASSERT_LT(::GetTickCount64() - start, ULONGLONG{ipctest::kPatienceMs}) << "no path came";
      ::Sleep(1);
    }
  }

  bool RunEnded() { return Tab().Button1.Enabled() && !Tab().edCalculateFileSize.Text().empty(); }

  std::string mailslot_;
};

TEST_F(MainWindowRunsTest, TimersStartAsDesignedAndEachActsOncePerArming) {
  const std::wstring file = files_.Write(L"dropped.bin", "abc");
  TForm1& form = Create();
  EXPECT_EQ(form.Timer1.Interval(), 200u);
  EXPECT_TRUE(form.Timer1.Enabled());
  EXPECT_EQ(form.Timer2.Interval(), 1u);
  EXPECT_FALSE(form.Timer2.Enabled());
  EXPECT_EQ(form.Timer3.Interval(), 1u);
  EXPECT_TRUE(form.Timer3.Enabled());
  // Each disables itself on its first tick.
  ASSERT_TRUE(PumpUntil([&] { return !form.Timer1.Enabled() && !form.Timer3.Enabled(); }));
  EXPECT_TRUE(StartupHashDone);
  int starts = 0;
  ReplaceThreadCreator([&](LPTHREAD_START_ROUTINE entry, void* parameter) {
    ++starts;
    return ::CreateThread(nullptr, 0, entry, parameter, 0, nullptr);
  });
  Drop({file});
  EXPECT_TRUE(form.Timer2.Enabled());
  ASSERT_TRUE(PumpUntil([&] { return !form.Timer2.Enabled() && RunEnded(); }));
  ReplaceThreadCreator({});
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(Tab().edGenerateMD5FileChecksum.Text(), kAbcDigests[0]);
  EXPECT_FALSE(form.Timer1.Enabled());
  EXPECT_FALSE(form.Timer3.Enabled());
}

// What the window looked up and called to let unelevated programs drop.
struct FilterCalls {
  static inline std::vector<std::string> Names;
  static inline std::vector<HMODULE> Modules;
  static inline std::vector<std::pair<UINT, DWORD>> Calls;
  static inline bool Missing = false;

  static BOOL WINAPI Filter(UINT message, DWORD action) {
    Calls.emplace_back(message, action);
    return TRUE;
  }
  static FARPROC Lookup(HMODULE module, LPCSTR name) {
    Names.emplace_back(name);
    Modules.push_back(module);
    return Missing ? nullptr : reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&Filter));
  }
};

TEST_F(MainWindowRunsTest, ChangeWindowMessageFilterIsCalledForTheDropMessagesWhenItExists) {
  for (bool missing : {false, true}) {
    SCOPED_TRACE(missing ? "missing" : "present");
    FilterCalls::Names.clear();
    FilterCalls::Modules.clear();
    FilterCalls::Calls.clear();
    FilterCalls::Missing = missing;
    const ProcLookup before = ReplaceProcLookup(&FilterCalls::Lookup);
    TForm1& form = Create();
    ReplaceProcLookup(before);
    EXPECT_EQ(FilterCalls::Names, std::vector<std::string>{"ChangeWindowMessageFilter"});
    EXPECT_EQ(FilterCalls::Modules, std::vector<HMODULE>{::GetModuleHandleW(L"user32.dll")});
    const std::vector<std::pair<UINT, DWORD>> expected = {{0x0233, 1}, {0x004A, 1}, {0x0049, 1}};
    using Calls = std::vector<std::pair<UINT, DWORD>>;
    EXPECT_EQ(FilterCalls::Calls, missing ? Calls{} : expected);
    // The steps after it ran either way.
    EXPECT_NE(::GetWindowLongW(form.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
  }
}

// A "Path" value of the wrong kind: its error is shown and the rest of this
// start is skipped; the value is then the program's path, and the next start
// is a normal one.
TEST_F(MainWindowRunsTest, AWronglyTypedPathValueIsReplacedAfterItsError) {
  const std::wstring file = files_.Write(L"a.bin", "abc");
  const std::wstring key = Settings().Path.substr(1);
  wchar_t program[MAX_PATH] = {};
  ASSERT_GT(::GetModuleFileNameW(nullptr, program, MAX_PATH), 0u);
  struct Case {
    const char* what;
    DWORD type;
    std::vector<BYTE> data;
  };
  const Case cases[] = {
      {"a number", REG_DWORD, {1, 0, 0, 0}},
      {"empty binary data", REG_BINARY, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HKEY opened = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                nullptr, &opened, nullptr),
              ERROR_SUCCESS);
    {
      const UniqueKey owner(opened);
      ASSERT_EQ(::RegSetValueExW(opened, L"Path", 0, c.type, c.data.data(),
                                 static_cast<DWORD>(c.data.size())),
                ERROR_SUCCESS);
    }
    const SeenBox box = WatchBoxes([&] { Create(L"Korvane.exe " + file); });
    ASSERT_TRUE(box.Found);
    EXPECT_EQ(box.Texts, std::vector<std::wstring>{L"Invalid data type for 'Path'"});
    EXPECT_NE(form_->Text(), L"Vellumark Korvane v3.6");
    EXPECT_EQ(Tab().Edit1.Text(), L"");
    EXPECT_EQ(RegReadString(Settings().Root, Settings().Path, L"Path"), program);

    const SeenBox next = WatchBoxes([&] { Create(L"Korvane.exe " + file); });
    EXPECT_FALSE(next.Found);
    EXPECT_EQ(form_->Text(), L"Vellumark Korvane v3.6");
    EXPECT_EQ(Tab().Edit1.Text(), file);
  }
}

// A path from the mailslot is handled before the start-up tick, whose
// hash would have started inside that run's wait: the tick does nothing.
TEST_F(MainWindowRunsTest, StartupTickDuringAMailslotRunStartsNoSecondRun) {
  const std::wstring onCommandLine = files_.Write(L"a.bin", "abc");
  const std::wstring sent = files_.Write(L"b.bin", Pattern(1048577));
  HeldWorkers held;
  TForm1& form = CreateListening(L"Korvane.exe " + onCommandLine);
  SendPathAndWaitTillQueued(sent);
  const EveryPass releaseOnceTicked([&] {
    if (!form.Timer1.Enabled()) held.Release();
  });
  ASSERT_TRUE(PumpUntil([&] { return held.Starts() > 0 && StartupHashDone && RunEnded(); }));
  EXPECT_EQ(held.Starts(), 1);
  EXPECT_EQ(Tab().Edit1.Text(), sent);
  EXPECT_EQ(Tab().edGenerateMD5FileChecksum.Text(), kPatternMiBPlusOneDigests[0]);
  EXPECT_EQ(Tab().edCalculateFileSize.Text(), L"1.00 MB (1,048,577 bytes)");
  EXPECT_TRUE(Tab().Button13.Enabled());
}

// A path that arrives between a drop and the drop's tick runs first; the
// tick then comes inside that run's wait and does nothing.
TEST_F(MainWindowRunsTest, DropTickDuringAMailslotRunStartsNoSecondRun) {
  const std::wstring dropped = files_.Write(L"a.bin", "abc");
  const std::wstring sent = files_.Write(L"b.bin", Pattern(1048577));
  HeldWorkers held;
  TForm1& form = CreateListening();
  SendPathAndWaitTillQueued(sent);
  Drop({dropped});
  ASSERT_TRUE(form.Timer2.Enabled());
  const EveryPass releaseOnceTicked([&] {
    if (!form.Timer2.Enabled()) held.Release();
  });
  ASSERT_TRUE(PumpUntil([&] { return held.Starts() > 0 && !form.Timer2.Enabled() && RunEnded(); }));
  EXPECT_EQ(held.Starts(), 1);
  EXPECT_EQ(Tab().Edit1.Text(), sent);
  EXPECT_EQ(Tab().edGenerateMD5FileChecksum.Text(), kPatternMiBPlusOneDigests[0]);
  EXPECT_TRUE(Tab().Button13.Enabled());
}

// A path sent while a run goes on is refused, and its request is still
// answered.
TEST_F(MainWindowRunsTest, AMailslotPathDuringARunIsRefusedAndAnswered) {
  const std::wstring running = files_.Write(L"a.bin", "abc");
  const std::wstring sent = files_.Write(L"b.bin", "abd");
  HeldWorkers held;
  CreateListening();
  const int32_t id = ipctest::UniqueReplyId();
  const ipctest::ReplySlot reply(id);
  ASSERT_TRUE(reply.Valid());
  // Another thread sends the request and lets the run end only once the
  // reply has come: the path reaches the window inside the run's wait.
  struct Sender {
    std::string Mailslot;
    int32_t Id;
    const ipctest::ReplySlot* Reply;
    HeldWorkers* Held;
    ipctest::Bytes Message;
    bool Answered = false;
    ipctest::Bytes Answer;
  } sender{mailslot_, id, &reply, &held, ipctest::Request(12, id, ipctest::Utf16Path(sent)),
           false,     {}};
  struct Run {
    static DWORD WINAPI Entry(void* parameter) {
      auto& s = *static_cast<Sender*>(parameter);
      const korvane::UniqueFileHandle slot(::CreateFileA(
          ipctest::FullName(s.Mailslot).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
      DWORD written = 0;
      if (slot && ::WriteFile(slot.get(), s.Message.data(), static_cast<DWORD>(s.Message.size()),
                              &written, nullptr)) {
        s.Answered = s.Reply->Read(s.Answer);
      }
      s.Held->Release();
      return 0;
    }
  };
  Tab().Edit1.SetText(running);
  const UniqueHandle thread(::CreateThread(nullptr, 0, &Run::Entry, &sender, 0, nullptr));
  ASSERT_TRUE(thread);
  Click(Tab().Button13);
  ASSERT_EQ(::WaitForSingleObject(thread.get(), ipctest::kPatienceMs), WAIT_OBJECT_0);
  EXPECT_TRUE(sender.Answered);
  EXPECT_EQ(sender.Answer, ipctest::Bytes(12, 0));
  EXPECT_EQ(held.Starts(), 1);
  EXPECT_EQ(Tab().Edit1.Text(), running);
  EXPECT_EQ(FilePath1, running);
  EXPECT_EQ(Tab().edGenerateMD5FileChecksum.Text(), kAbcDigests[0]);
}

}  // namespace
}  // namespace korvane::testing
