#include "tests/e2e/WindowProbe.h"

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

constexpr wchar_t kMainCaption[] = L"Vellumark Korvane v3.6";

struct FindTop {
  DWORD pid;
  HWND found;
};

BOOL CALLBACK FindTopProc(HWND w, LPARAM lp) {
  auto* f = reinterpret_cast<FindTop*>(lp);
  DWORD owner = 0;
  GetWindowThreadProcessId(w, &owner);
  if (f->pid != 0 && owner != f->pid) return TRUE;
  wchar_t caption[64] = {};
  GetWindowTextW(w, caption, 64);
  if (std::wstring(caption) != kMainCaption) return TRUE;
  f->found = w;
  return FALSE;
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

HWND FindMainWindow(DWORD pid) {
  FindTop f{pid, nullptr};
  EnumWindows(FindTopProc, reinterpret_cast<LPARAM>(&f));
  return f.found;
}

HWND WaitForMainWindow(DWORD pid, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (HWND w = FindMainWindow(pid); w && IsWindowVisible(w)) return w;
    if (GetTickCount() - start > timeoutMs) return nullptr;
    Sleep(20);
  }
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

std::wstring Text(HWND window) {
  DWORD_PTR len = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &len))
    return L"";
  std::wstring text(len + 1, L'\0');
  DWORD_PTR got = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_ABORTIFHUNG, 5000, &got))
    return L"";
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
  const DWORD start = GetTickCount();
  for (;;) {
    const bool idle = ControlEnabled(top, L"Button13") && ControlEnabled(top, L"Button1");
    const DWORD elapsed = GetTickCount() - start;
    if (idle && !ControlText(top, L"edCalculateFileSize").empty()) return true;
    if (idle && elapsed > settleMs && ControlText(top, L"Edit1").empty()) return true;
    if (!IsWindow(top) || elapsed > timeoutMs) return false;
    Sleep(20);
  }
}

}  // namespace probe
