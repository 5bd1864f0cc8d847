#include "tests/e2e/WindowProbe.h"

#include <tlhelp32.h>

#include "tests/e2e/ScreenPicture.h"
#include "win32/Handles.h"

namespace probe {

const std::vector<std::wstring> kFileChecksumFields = {
    L"Edit1",
    L"edCalculateFileSize",
    L"edGenerateMD5FileChecksum",
    L"edGenerateSHA1FileChecksum",
    L"edGenerateSHA256FileChecksum",
    L"edGenerateSHA384FileChecksum",
    L"edGenerateSHA512FileChecksum",
};

namespace {

constexpr wchar_t kNoAnswer[] = L"<no answer>";
constexpr wchar_t kMainCaption[] = L"Vellumark Korvane v3.6";
constexpr wchar_t kAgreementName[] = L"FrmEULA";

struct TopSearch {
  const TopWindowQuery* query;
  bool visibleOnly;
  HWND found;
};

bool Matches(HWND w, const TopWindowQuery& q) {
  if (q.Pid != 0) {
    DWORD owner = 0;
    GetWindowThreadProcessId(w, &owner);
    if (owner != q.Pid) return false;
  }
  if (!q.ClassName.empty()) {
    wchar_t name[256] = {};
    GetClassNameW(w, name, 256);
    if (q.ClassName != name) return false;
  }
  if (!q.Title.empty()) {
    wchar_t caption[512] = {};
    GetWindowTextW(w, caption, 512);
    if (q.Title != caption) return false;
  }
  return q.DesignerName.empty() || ControlName(w) == q.DesignerName;
}

BOOL CALLBACK FindTopProc(HWND w, LPARAM lp) {
  auto* f = reinterpret_cast<TopSearch*>(lp);
  if (f->visibleOnly && !IsWindowVisible(w)) return TRUE;
  if (!Matches(w, *f->query)) return TRUE;
  f->found = w;
  return FALSE;
}

HWND FindTop(const TopWindowQuery& query, bool visibleOnly) {
  TopSearch f{&query, visibleOnly, nullptr};
  EnumWindows(FindTopProc, reinterpret_cast<LPARAM>(&f));
  return f.found;
}

// The visible window that matches `query`, once its thread takes messages,
// else NULL. A window shows while its program is still on its way to its
// message loop; a thread that took no message for five seconds (a start on a
// loaded machine) counts as hung until it reaches the loop, and a read of the
// window that aborts if hung gets nothing meanwhile.
HWND FindAnsweringTop(const TopWindowQuery& query) {
  HWND w = FindTop(query, true);
  return w && Answers(w) ? w : nullptr;
}

struct FindChild {
  const std::wstring* name;
  HWND found;
};

BOOL CALLBACK FindChildProc(HWND w, LPARAM lp) {
  auto* f = reinterpret_cast<FindChild*>(lp);
  if (ControlName(w) != *f->name) return TRUE;
  f->found = w;
  return FALSE;
}

}  // namespace

HWND FindMainWindow(DWORD pid) { return FindTop({kMainCaption, L"", L"", pid}, false); }

HWND WaitForMainWindow(DWORD pid, DWORD timeoutMs) {
  return WaitForTopWindow({kMainCaption, L"", L"", pid}, timeoutMs);
}

HWND FindTopWindow(const TopWindowQuery& query) { return FindTop(query, true); }

HWND WaitForTopWindow(const TopWindowQuery& query, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (HWND w = FindAnsweringTop(query)) return w;
    if (GetTickCount() - start > timeoutMs) return nullptr;
    Sleep(20);
  }
}

std::vector<DWORD> KorvaneProcesses() {
  std::vector<DWORD> found;
  const korvane::UniqueFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return found;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry)) {
    if (_wcsicmp(entry.szExeFile, L"Korvane.exe") == 0) found.push_back(entry.th32ProcessID);
  }
  return found;
}

HWND WaitForKorvaneWindow(TopWindowQuery query, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    const std::vector<DWORD> pids =
        query.Pid != 0 ? std::vector<DWORD>{query.Pid} : KorvaneProcesses();
    for (DWORD pid : pids) {
      TopWindowQuery one = query;
      one.Pid = pid;
      if (HWND w = FindAnsweringTop(one)) return w;
    }
    if (GetTickCount() - start > timeoutMs) return nullptr;
    Sleep(20);
  }
}

HWND FindAgreement(DWORD pid) { return FindTopWindow({L"", L"", kAgreementName, pid}); }

HWND WaitForAgreement(DWORD pid, DWORD timeoutMs) {
  return WaitForTopWindow({L"", L"", kAgreementName, pid}, timeoutMs);
}

HWND WaitForFirstWindow(DWORD pid, DWORD timeoutMs, bool* ended) {
  const DWORD start = GetTickCount();
  bool seen = false;
  for (;;) {
    if (HWND w = FindAnsweringTop({L"", L"", kAgreementName, pid})) return w;
    if (HWND w = FindAnsweringTop({kMainCaption, L"", L"", pid})) return w;
    if (pid == 0) {
      const bool running = !KorvaneProcesses().empty();
      if (seen && !running) {
        if (ended) *ended = true;
        return nullptr;
      }
      seen = seen || running;
    }
    if (GetTickCount() - start > timeoutMs) return nullptr;
    Sleep(20);
  }
}

HWND AcceptAgreement(HWND agreement, DWORD timeoutMs) {
  HWND accept = FindControl(agreement, L"Button1");
  if (!accept) return nullptr;
  DWORD pid = 0;
  GetWindowThreadProcessId(agreement, &pid);
  PostMessageW(accept, BM_CLICK, 0, 0);
  return WaitForMainWindow(pid, timeoutMs);
}

std::wstring ControlName(HWND control) {
  const auto atom =
      static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(control, L"Korvane.Name")));
  if (atom == 0) return L"";
  wchar_t name[256] = {};
  const UINT n = GlobalGetAtomNameW(atom, name, 256);
  return std::wstring(name, n);
}

HWND FindControl(HWND top, const std::wstring& name) {
  FindChild f{&name, nullptr};
  EnumChildWindows(top, FindChildProc, reinterpret_cast<LPARAM>(&f));
  return f.found;
}

bool Answers(HWND window) {
  DWORD_PTR answer = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer) != 0;
}

std::wstring Text(HWND window) {
  DWORD_PTR len = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &len))
    return kNoAnswer;
  std::wstring text(len + 1, L'\0');
  DWORD_PTR got = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_ABORTIFHUNG, 5000, &got))
    return kNoAnswer;
  text.resize(got);
  return text;
}

std::wstring ControlText(HWND top, const std::wstring& name) {
  HWND c = FindControl(top, name);
  return c ? Text(c) : L"<missing>";
}

bool ControlEnabled(HWND top, const std::wstring& name) {
  HWND c = FindControl(top, name);
  return c && IsWindowEnabled(c);
}

bool WaitForFileChecksumIdle(HWND top, DWORD timeoutMs, DWORD settleMs) {
  return WaitForFileChecksumRun(top, timeoutMs, timeoutMs, settleMs) == RunEnd::Idle;
}

namespace {

// What the File Checksum tab shows of a run: its gauge as painted, and the
// texts of its fields.
std::vector<unsigned char> RunLook(HWND top) {
  std::vector<unsigned char> look;
  if (HWND bar = FindControl(top, L"Bar")) look = CaptureScreen(ScreenAreaOf(bar)).Bits;
  for (const auto& name : kFileChecksumFields) {
    const std::wstring text = ControlText(top, name) + L'\n';
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    look.insert(look.end(), bytes, bytes + text.size() * sizeof(wchar_t));
  }
  return look;
}

}  // namespace

RunEnd WaitForFileChecksumRun(HWND top, DWORD stallMs, DWORD timeoutMs, DWORD settleMs) {
  const DWORD start = GetTickCount();
  DWORD lastChange = start;
  std::vector<unsigned char> lastLook;
  for (;;) {
    if (!IsWindow(top)) return RunEnd::WindowGone;
    const bool answers = Answers(top);
    const DWORD now = GetTickCount();
    if (answers) {
      const bool idle = ControlEnabled(top, L"Button13") && ControlEnabled(top, L"Button1");
      const std::wstring size = ControlText(top, L"edCalculateFileSize");
      if (idle && !size.empty() && size != kNoAnswer) return RunEnd::Idle;
      if (idle && now - start > settleMs && ControlText(top, L"Edit1").empty()) return RunEnd::Idle;
      std::vector<unsigned char> look = RunLook(top);
      if (look != lastLook) {
        lastLook = std::move(look);
        lastChange = now;
      }
    }
    if (now - lastChange > stallMs) return answers ? RunEnd::NoProgress : RunEnd::NotAnswering;
    if (timeoutMs != INFINITE && now - start > timeoutMs) return RunEnd::TimedOut;
    Sleep(20);
  }
}

}  // namespace probe
