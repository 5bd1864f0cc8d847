#include "tests/e2e/WindowWatch.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace probe {

double NowMs() {
  static const double perMs = [] {
    LARGE_INTEGER f;
    ::QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER now;
  ::QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / perMs;
}

double AnswerTimes::Worst() const {
  const double answered = Ms.empty() ? 0 : *std::max_element(Ms.begin(), Ms.end());
  return std::max(answered, Unanswered ? UnansweredMs : 0.0);
}

double AnswerTimes::Percentile(double p) const {
  if (Ms.empty()) return 0;
  std::vector<double> sorted = Ms;
  std::sort(sorted.begin(), sorted.end());
  const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

AnswerWatch::AnswerWatch(HWND window, DWORD everyMs, DWORD timeoutMs)
    : window_(window), everyMs_(everyMs), timeoutMs_(timeoutMs) {
  thread_.reset(::CreateThread(nullptr, 0, &Run, this, 0, nullptr));
}

AnswerWatch::~AnswerWatch() { Finish(); }

AnswerTimes AnswerWatch::Finish() {
  stop_ = true;
  if (thread_) ::WaitForSingleObject(thread_.get(), INFINITE);
  thread_.reset();
  return times_;
}

DWORD WINAPI AnswerWatch::Run(void* self) {
  auto& w = *static_cast<AnswerWatch*>(self);
  double busySince = -1;  // the first send of a wait that has no answer yet
  while (!w.stop_) {
    const double sent = NowMs();
    DWORD_PTR answer = 0;
    if (::SendMessageTimeoutW(w.window_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, w.timeoutMs_, &answer)) {
      const double now = NowMs();
      w.times_.Ms.push_back(now - (busySince >= 0 ? busySince : sent));
      busySince = -1;
      const double spent = now - sent;
      if (spent < w.everyMs_) ::Sleep(static_cast<DWORD>(w.everyMs_ - spent));
      continue;
    }
    ++w.times_.Failed;
    if (!::IsWindow(w.window_)) break;
    if (busySince < 0) busySince = sent;
    // A thread counted as hung makes the send fail at once.
    if (NowMs() - sent < 1) ::Sleep(1);
  }
  if (busySince >= 0) {
    w.times_.Unanswered = true;
    w.times_.UnansweredMs = NowMs() - busySince;
  }
  return 0;
}

e2e::ProcessMemory MemoryOfProcess(DWORD pid) {
  const korvane::UniqueHandle process(
      ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid));
  return process ? e2e::MemoryOf(process.get()) : e2e::ProcessMemory{};
}

MemoryWatch::MemoryWatch(DWORD pid, DWORD everyMs)
    : process_(::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid)),
      everyMs_(everyMs) {
  if (process_) thread_.reset(::CreateThread(nullptr, 0, &Run, this, 0, nullptr));
}

MemoryWatch::~MemoryWatch() { Finish(); }

void MemoryWatch::Sample() {
  const e2e::ProcessMemory now = e2e::MemoryOf(process_.get());
  most_.WorkingSet = std::max(most_.WorkingSet, now.WorkingSet);
  most_.Private = std::max(most_.Private, now.Private);
  most_.PeakWorkingSet = now.PeakWorkingSet;
  most_.PeakPrivate = now.PeakPrivate;
}

e2e::ProcessMemory MemoryWatch::Finish() {
  stop_ = true;
  if (thread_) ::WaitForSingleObject(thread_.get(), INFINITE);
  thread_.reset();
  if (process_) Sample();
  return most_;
}

DWORD WINAPI MemoryWatch::Run(void* self) {
  auto& w = *static_cast<MemoryWatch*>(self);
  while (!w.stop_) {
    w.Sample();
    ::Sleep(w.everyMs_);
  }
  return 0;
}

DWORD ProcessOf(HWND window) {
  DWORD pid = 0;
  ::GetWindowThreadProcessId(window, &pid);
  return pid;
}

long ItemCount(HWND list, DWORD timeoutMs) {
  DWORD_PTR count = 0;
  if (!::SendMessageTimeoutW(list, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, timeoutMs, &count))
    return -1;
  return static_cast<long>(count);
}

long LineCount(HWND edit, DWORD timeoutMs) {
  DWORD_PTR count = 0;
  if (!::SendMessageTimeoutW(edit, EM_GETLINECOUNT, 0, 0, SMTO_NORMAL, timeoutMs, &count))
    return -1;
  return static_cast<long>(count);
}

std::wstring LastLine(HWND edit, DWORD timeoutMs) {
  const long lines = LineCount(edit, timeoutMs);
  for (long line = lines - 1; line >= 0 && line >= lines - 3; --line) {
    // EM_GETLINE: the buffer's first word holds its size in characters.
    wchar_t buffer[512] = {};
    buffer[0] = static_cast<wchar_t>(std::size(buffer) - 1);
    DWORD_PTR got = 0;
    if (!::SendMessageTimeoutW(edit, EM_GETLINE, static_cast<WPARAM>(line),
                               reinterpret_cast<LPARAM>(buffer), SMTO_NORMAL, timeoutMs, &got)) {
      return L"";
    }
    std::wstring text(buffer, std::min<size_t>(got, std::size(buffer) - 1));
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n')) text.pop_back();
    if (!text.empty()) return text;
  }
  return L"";
}

bool ReadText(HWND window, DWORD timeoutMs, std::wstring& text) {
  DWORD_PTR len = 0;
  if (!::SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, timeoutMs, &len))
    return false;
  std::wstring got(len + 1, L'\0');
  DWORD_PTR n = 0;
  if (!::SendMessageTimeoutW(window, WM_GETTEXT, got.size(), reinterpret_cast<LPARAM>(got.data()),
                             SMTO_NORMAL, timeoutMs, &n))
    return false;
  got.resize(std::min<size_t>(n, len));
  text = std::move(got);
  return true;
}

bool SetText(HWND window, const std::wstring& text, DWORD timeoutMs) {
  DWORD_PTR result = 0;
  return ::SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                               SMTO_NORMAL, timeoutMs, &result) != 0;
}

namespace {

std::wstring WithoutAccessMarks(const std::wstring& caption) {
  std::wstring plain;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == L'&' && i + 1 < caption.size()) ++i;
    if (caption[i] == L'\t') break;
    plain += caption[i];
  }
  return plain;
}

UINT FindInMenu(HMENU menu, const std::wstring& caption, int depth) {
  const int count = ::GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING | MIIM_SUBMENU | MIIM_ID;
    info.dwTypeData = text;
    info.cch = 255;
    if (!::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    if (info.hSubMenu != nullptr && depth < 4) {
      if (const UINT found = FindInMenu(info.hSubMenu, caption, depth + 1)) return found;
    } else if (WithoutAccessMarks(text) == caption) {
      return info.wID;
    }
  }
  return 0;
}

struct BoxSearch {
  DWORD pid;
  HWND found;
};

BOOL CALLBACK FindBoxProc(HWND w, LPARAM lp) {
  auto* s = reinterpret_cast<BoxSearch*>(lp);
  if (!::IsWindowVisible(w) || ProcessOf(w) != s->pid) return TRUE;
  wchar_t name[64] = {};
  ::GetClassNameW(w, name, 64);
  if (std::wstring(name) != L"#32770") return TRUE;
  s->found = w;
  return FALSE;
}

BOOL CALLBACK BoxTextProc(HWND w, LPARAM lp) {
  auto* text = reinterpret_cast<std::wstring*>(lp);
  wchar_t name[64] = {};
  ::GetClassNameW(w, name, 64);
  std::wstring got;
  if (_wcsicmp(name, L"Static") == 0 && ReadText(w, 1000, got) && !got.empty()) {
    *text = got;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

UINT MenuCommand(HWND top, const std::wstring& caption) {
  HMENU bar = ::GetMenu(top);
  return bar != nullptr ? FindInMenu(bar, caption, 0) : 0;
}

HWND FindMessageBox(DWORD pid, std::wstring* text) {
  BoxSearch s{pid, nullptr};
  ::EnumWindows(FindBoxProc, reinterpret_cast<LPARAM>(&s));
  if (s.found != nullptr && text != nullptr) {
    text->clear();
    ::EnumChildWindows(s.found, BoxTextProc, reinterpret_cast<LPARAM>(text));
  }
  return s.found;
}

long long SumOfNumbers(const std::wstring& text) {
  long long sum = 0;
  bool any = false;
  for (size_t i = 0; i < text.size();) {
    if (!std::iswdigit(text[i])) {
      ++i;
      continue;
    }
    long long n = 0;
    // A group separator between digits ("50,000") belongs to the number.
    while (i < text.size() && (std::iswdigit(text[i]) || (text[i] == L',' && i + 1 < text.size() &&
                                                          std::iswdigit(text[i + 1]) && i > 0))) {
      if (text[i] != L',') n = n * 10 + (text[i] - L'0');
      ++i;
    }
    sum += n;
    any = true;
  }
  return any ? sum : -1;
}

}  // namespace probe
