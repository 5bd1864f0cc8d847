// The program's mailslot handler: the path reaches the window's own thread
// as a copy, read only within the payload, and the handler returns only
// once the window is done, so that a request's reply comes after that.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/IpcPathReceived.h"
#include "tests/wine/IpcTestSupport.h"

namespace {

using namespace ipctest;

constexpr UINT kPathMessage = WM_APP + 0x301;

// A message-only window of the test's thread that collects the paths it is
// sent.
class PathWindow {
 public:
  struct Seen {
    std::wstring Path;
    const wchar_t* Text = nullptr;
    DWORD Thread = 0;
  };
  std::vector<Seen> Paths;
  int Foreign = 0;       // messages of the number that were no path
  int HandlersDone = 0;  // counted as the last step of each handling
  std::function<void()> During;

  PathWindow() {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = &PathWindow::Proc;
    cls.hInstance = ::GetModuleHandleW(nullptr);
    cls.lpszClassName = L"KorvaneTestPathWindow";
    ::RegisterClassExW(&cls);  // fails harmlessly when registered already
    handle_ = ::CreateWindowExW(0, cls.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                cls.hInstance, this);
  }
  ~PathWindow() {
    if (handle_) ::DestroyWindow(handle_);
  }
  PathWindow(const PathWindow&) = delete;
  PathWindow& operator=(const PathWindow&) = delete;

  HWND Handle() const { return handle_; }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      ::SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<PathWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr || message != kPathMessage) {
      return ::DefWindowProcW(window, message, wParam, lParam);
    }
    const korvane::IpcPathHandling handling(wParam, lParam);
    if (!handling.Taken()) {
      ++self->Foreign;
      return 0;
    }
    const std::wstring_view path = handling.Path();
    self->Paths.push_back({std::wstring(path), path.data(), ::GetCurrentThreadId()});
    EXPECT_EQ(path.data()[path.size()], L'\0');
    if (self->During) self->During();
    ++self->HandlersDone;
    return 0;
  }

  HWND handle_ = nullptr;
};

// Runs `work` on a thread of its own while this thread dispatches its
// window messages; returns when the thread has ended.
void RunWhilePumping(std::function<void()> work) {
  struct Start {
    static DWORD WINAPI Entry(void* parameter) {
      (*static_cast<std::function<void()>*>(parameter))();
      return 0;
    }
  };
  const korvane::UniqueHandle thread(::CreateThread(nullptr, 0, &Start::Entry, &work, 0, nullptr));
  ASSERT_TRUE(thread);
  const HANDLE handles[] = {thread.get()};
  for (;;) {
    const DWORD woke = ::MsgWaitForMultipleObjects(1, handles, FALSE, kPatienceMs, QS_ALLINPUT);
    if (woke == WAIT_OBJECT_0) return;
    ASSERT_EQ(woke, WAIT_OBJECT_0 + 1) << "the handler thread did not end";
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
  }
}

TEST(IpcPathReceivedTest, WindowThreadGetsACopyOfThePath) {
  struct Case {
    const char* what;
    Bytes payload;
    std::wstring path;
  };
  const Case cases[] = {
      {"path with its zero", Utf16Path(L"C:\\Users\\me\\file.txt"), L"C:\\Users\\me\\file.txt"},
      {"path without a zero", {'a', 0, 'b', 0}, L"ab"},
      {"3 bytes: the half character is not read", {'C', 0, ':'}, L"C"},
      {"text after the zero is left alone", {'a', 0, 0, 0, 'b', 0}, L"a"},
      {"empty payload", {}, L""},
      {"non-ASCII", Utf16Path(L"C:\\\u00E9t\u00E9\\\u6587.txt"), L"C:\\\u00E9t\u00E9\\\u6587.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PathWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    // The payload alone, in a block of exactly its size.
    std::vector<uint8_t> payload(c.payload);
    int doneWhenReturned = -1;
    RunWhilePumping([&] {
      korvane::IpcPathReceived(window.Handle(), kPathMessage, payload.data(),
                               static_cast<uint32_t>(payload.size()), nullptr, 0);
      doneWhenReturned = window.HandlersDone;  // read only after the window's thread is done
    });
    ASSERT_EQ(window.Paths.size(), 1u);
    EXPECT_EQ(window.Paths[0].Path, c.path);
    EXPECT_EQ(window.Paths[0].Thread, ::GetCurrentThreadId());
    EXPECT_NE(static_cast<const void*>(window.Paths[0].Text),
              static_cast<const void*>(payload.data()));
    EXPECT_EQ(doneWhenReturned, 1);
  }
}

TEST(IpcPathReceivedTest, OtherMessagesOfTheNumberAreNoPaths) {
  PathWindow window;
  ASSERT_NE(window.Handle(), nullptr);
  const wchar_t text[] = L"C:\\x";
  ::SendMessageW(window.Handle(), kPathMessage, 0, reinterpret_cast<LPARAM>(text));
  ::SendMessageW(window.Handle(), kPathMessage, 1, 0);
  EXPECT_EQ(window.Foreign, 2);
  EXPECT_TRUE(window.Paths.empty());
}

// The sink with the program's handler: a path sent as a request shows in
// the window, and the reply arrives only after the window has handled it.
TEST(IpcPathReceivedTest, RequestIsAnsweredAfterTheWindowIsDone) {
  PathWindow window;
  ASSERT_NE(window.Handle(), nullptr);
  const int32_t id = UniqueReplyId();
  const ReplySlot reply(id);
  ASSERT_TRUE(reply.Valid());
  bool replyWaitedForWindow = false;
  window.During = [&] {
    if (window.Paths.back().Path == L"C:\\picked.txt") replyWaitedForWindow = reply.Empty();
  };
  const std::string name = UniqueName();
  ASSERT_TRUE(korvane::CreateIpcSink(name, korvane::IpcPathHandler(window.Handle(), kPathMessage),
                                     false, -1));
  Send(name, {Request(12, id, Utf16Path(L"C:\\picked.txt")), Utf16Path(L"C:\\plain.txt")});

  // Dispatch until both paths are handled and the reply is there.
  const DWORD start = ::GetTickCount();
  while ((window.HandlersDone < 2 || reply.Empty()) && ::GetTickCount() - start < kPatienceMs) {
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
  }
  ASSERT_EQ(window.HandlersDone, 2);
  std::vector<std::wstring> paths;
  for (const auto& seen : window.Paths) paths.push_back(seen.Path);
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::wstring>{L"C:\\picked.txt", L"C:\\plain.txt"}));
  Bytes answer;
  ASSERT_TRUE(reply.Read(answer));
  EXPECT_EQ(answer, Bytes(12, 0));
  EXPECT_TRUE(replyWaitedForWindow);
}

}  // namespace
