#include "tests/e2e/WindowBench.h"

#include <atomic>
#include <cstdio>
#include <cwctype>
#include <memory>

#include "tests/e2e/WindowProbe.h"

namespace probe {

namespace {

constexpr DWORD kWindowWait = 60000;
constexpr DWORD kPollMs = 5;
constexpr wchar_t kCheckWindowName[] = L"FrmCheckSums";
constexpr wchar_t kCheckMenuCaption[] = L"Check SHA-256 or a checksum file...";

std::wstring Number(double value) {
  wchar_t text[64];
  std::swprintf(text, 64, L"%.1f", value);
  return text;
}

void Line(std::wstring& report, const std::wstring& name, const std::wstring& value) {
  report += name + L": " + value + L"\n";
}

void LineMs(std::wstring& report, const std::wstring& name, double ms) {
  Line(report, name, ms < 0 ? L"-" : Number(ms));
}

// A button pressed through SendMessage from a thread of its own: the send
// returns once the window's thread has handled the press, which may take
// long (or show a message box), while the caller watches.
class Press {
 public:
  Press(HWND button, DWORD timeoutMs) : button_(button), timeoutMs_(timeoutMs) {
    thread_.reset(::CreateThread(nullptr, 0, &Run, this, 0, nullptr));
  }
  ~Press() {
    if (thread_) ::WaitForSingleObject(thread_.get(), INFINITE);
  }
  Press(const Press&) = delete;
  Press& operator=(const Press&) = delete;
  bool Started() const { return static_cast<bool>(thread_); }
  // When the press was handled, or -1 while it is not.
  double DoneAt() const { return done_ ? doneAt_.load() : -1; }

 private:
  static DWORD WINAPI Run(void* self) {
    auto& p = *static_cast<Press*>(self);
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(p.button_, BM_CLICK, 0, 0, SMTO_NORMAL, p.timeoutMs_, &result);
    p.doneAt_ = NowMs();
    p.done_ = true;
    return 0;
  }

  HWND button_;
  DWORD timeoutMs_;
  std::atomic<double> doneAt_ = 0;
  std::atomic<bool> done_ = false;
  korvane::UniqueHandle thread_;
};

// The Check checksums window of the process of `top`, opened from the menu
// when it is not shown; `openedMs` gets the time that took (-1: it was
// open).
HWND CheckWindow(HWND top, double& openedMs) {
  const DWORD pid = ProcessOf(top);
  openedMs = -1;
  if (HWND w = FindTopWindow({L"", L"", kCheckWindowName, pid})) return w;
  const double start = NowMs();
  HWND w = nullptr;
  if (const UINT command = MenuCommand(top, kCheckMenuCaption)) {
    ::PostMessageW(top, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    w = WaitForTopWindow({L"", L"", kCheckWindowName, pid}, kWindowWait);
  } else {
    // Wine reads no menu of another process: the keys of a person instead,
    // Alt+F (the File menu, as the menu bar's access key opens it) and F
    // (the item's access key), taken by the menu's own loop.
    for (int attempt = 0; attempt < 5 && !w; ++attempt) {
      ::PostMessageW(top, WM_SYSCOMMAND, SC_KEYMENU, L'f');
      ::Sleep(300);
      ::PostMessageW(top, WM_KEYDOWN, 'F', 0x00210001);
      ::PostMessageW(top, WM_KEYUP, 'F', 0xC0210001);
      w = WaitForTopWindow({L"", L"", kCheckWindowName, pid}, 5000);
      if (!w) {
        ::PostMessageW(top, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        ::PostMessageW(top, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        ::Sleep(300);
      }
    }
  }
  openedMs = NowMs() - start;
  return w;
}

// Presses Stop, once, when the run has lasted `afterMs` and Stop is
// enabled; then times Stop's disabling.
struct StopPress {
  double PressedAt = -1;
  double DisabledAt = -1;

  void Step(const WatchOptions& options, HWND stop, double start, double now) {
    if (options.StopAfterMs == 0) return;
    if (PressedAt < 0) {
      if (now - start >= options.StopAfterMs && ::IsWindowEnabled(stop)) {
        PressedAt = NowMs();
        ::PostMessageW(stop, BM_CLICK, 0, 0);
      }
    } else if (DisabledAt < 0 && !::IsWindowEnabled(stop)) {
      DisabledAt = now;
    }
  }
  void Report(std::wstring& report, double start, double finalAt) const {
    if (PressedAt < 0) return;
    LineMs(report, L"stop pressed", PressedAt - start);
    LineMs(report, L"stop disabled after", DisabledAt < 0 ? -1 : DisabledAt - PressedAt);
    LineMs(report, L"stop final after", finalAt < 0 ? -1 : finalAt - PressedAt);
  }
};

}  // namespace

std::wstring DescribeAnswers(const AnswerTimes& t) {
  std::wstring r;
  Line(r, L"answers", std::to_wstring(t.Ms.size()));
  Line(r, L"answers failed", std::to_wstring(t.Failed));
  LineMs(r, L"answer worst", t.Worst());
  LineMs(r, L"answer p50", t.Percentile(0.5));
  LineMs(r, L"answer p90", t.Percentile(0.9));
  LineMs(r, L"answer p99", t.Percentile(0.99));
  if (t.Unanswered) LineMs(r, L"answer pending at the end", t.UnansweredMs);
  static const double kBounds[] = {1, 10, 25, 50, 100, 250, 1000, 5000};
  size_t counts[std::size(kBounds) + 1] = {};
  for (double ms : t.Ms) {
    size_t b = 0;
    while (b < std::size(kBounds) && ms > kBounds[b]) ++b;
    ++counts[b];
  }
  std::wstring h;
  for (size_t b = 0; b <= std::size(kBounds); ++b) {
    if (!h.empty()) h += L"  ";
    h += b < std::size(kBounds) ? L"<=" + std::to_wstring(static_cast<int>(kBounds[b]))
                                : std::wstring(L">5000");
    h += L" " + std::to_wstring(counts[b]);
  }
  Line(r, L"answer histogram (ms)", h);
  return r;
}

std::wstring DescribeMemory(const e2e::ProcessMemory& m) {
  constexpr double kMiB = 1048576.0;
  std::wstring r;
  Line(r, L"private most seen", Number(static_cast<double>(m.Private) / kMiB));
  Line(r, L"private peak", Number(static_cast<double>(m.PeakPrivate) / kMiB));
  Line(r, L"working set most seen", Number(static_cast<double>(m.WorkingSet) / kMiB));
  Line(r, L"working set peak", Number(static_cast<double>(m.PeakWorkingSet) / kMiB));
  return r;
}

int RunListCheck(const ListCheckOptions& options, std::wstring& report) {
  HWND top = WaitForMainWindow(0, kWindowWait);
  if (!top) {
    Line(report, L"error", L"no main window");
    return 2;
  }
  double openedMs = -1;
  HWND window = CheckWindow(top, openedMs);
  if (!window) {
    Line(report, L"error", L"the Check checksums window did not open");
    return 2;
  }
  LineMs(report, L"window opened", openedMs);
  HWND field = FindControl(window, L"edList");
  HWND check = FindControl(window, L"Button5");
  HWND stop = FindControl(window, L"Button6");
  HWND list = FindControl(window, L"lvResults");
  HWND summary = FindControl(window, L"lblSummary");
  if (!field || !check || !stop || !list || !summary ||
      !SetText(field, options.List, kWindowWait)) {
    Line(report, L"error", L"the window's controls cannot be found or set");
    return 2;
  }
  const DWORD pid = ProcessOf(window);
  auto answers = std::make_unique<AnswerWatch>(window, options.EveryMs);
  auto memory = std::make_unique<MemoryWatch>(pid);

  const double start = NowMs();
  Press press(check, options.TimeoutMs);
  double firstRows = -1, allRows = -1, finalAt = -1, refusedAt = -1;
  bool sawEmpty = false, timedOut = false;
  double goneAt = -1;  // the window closed, or its program ended
  long rows = -1;
  std::wstring shown, boxText;
  StopPress stopPress;
  for (;;) {
    ::Sleep(kPollMs);
    const double now = NowMs();
    if (now - start > options.TimeoutMs) {
      timedOut = true;
      break;
    }
    if (!::IsWindow(window)) {
      goneAt = now;
      break;
    }
    const bool pressed = press.DoneAt() >= 0;
    if (refusedAt < 0 && FindMessageBox(pid, &boxText)) refusedAt = now;
    if (refusedAt >= 0) {
      if (HWND box = FindMessageBox(pid, nullptr)) ::PostMessageW(box, WM_COMMAND, IDOK, 0);
      if (pressed) {
        finalAt = refusedAt;
        break;
      }
      continue;
    }
    // The rows of an earlier run count only once the list was emptied for
    // this one, or the press was handled.
    const long count = ItemCount(list, 100);
    if (count == 0) sawEmpty = true;
    if (count >= 0 && (sawEmpty || pressed)) {
      rows = count;
      if (count > 0 && firstRows < 0) firstRows = now;
      if (options.Rows > 0 && count >= options.Rows && allRows < 0) allRows = now;
    }
    stopPress.Step(options, stop, start, now);
    if (!pressed || ::IsWindowEnabled(stop) || !::IsWindowEnabled(check)) continue;
    if (!ReadText(summary, 1000, shown)) continue;
    if (options.Rows > 0 && stopPress.PressedAt < 0 && SumOfNumbers(shown) < options.Rows) continue;
    finalAt = now;
    break;
  }
  const AnswerTimes times = answers->Finish();
  const e2e::ProcessMemory most = memory->Finish();
  ReadText(summary, 1000, shown);
  rows = ItemCount(list, 1000);

  LineMs(report, L"press handled", press.DoneAt() < 0 ? -1 : press.DoneAt() - start);
  LineMs(report, L"first rows", firstRows < 0 ? -1 : firstRows - start);
  LineMs(report, L"all rows", allRows < 0 ? -1 : allRows - start);
  LineMs(report, L"final", finalAt < 0 ? -1 : finalAt - start);
  Line(report, L"rows", std::to_wstring(rows));
  Line(report, L"summary", shown);
  if (refusedAt >= 0) {
    LineMs(report, L"message box", refusedAt - start);
    Line(report, L"message", boxText);
  }
  stopPress.Report(report, start, finalAt);
  report += DescribeAnswers(times);
  report += DescribeMemory(most);
  if (goneAt >= 0) LineMs(report, L"window gone", goneAt - start);
  if (timedOut) {
    Line(report, L"timed out", std::to_wstring(options.TimeoutMs));
    return 3;
  }
  return finalAt >= 0 ? 0 : 3;
}

namespace {

// The scan's closing line: "<count> Files." in English.
bool IsSummaryLine(const std::wstring& line) {
  return !line.empty() && std::iswdigit(line[0]) && line.back() == L'.' &&
         line.find(L'\\') == std::wstring::npos;
}

}  // namespace

int RunFolderScan(const FolderScanOptions& options, std::wstring& report) {
  HWND top = WaitForMainWindow(0, kWindowWait);
  if (!top) {
    Line(report, L"error", L"no main window");
    return 2;
  }
  HWND folder = FindControl(top, L"edFolder");
  HWND mask = FindControl(top, L"edFileMask");
  HWND output = FindControl(top, L"Memo1");
  HWND scan = FindControl(top, L"Button8");
  HWND stop = FindControl(top, L"Button14");
  if (!folder || !mask || !output || !scan || !stop ||
      !SetText(folder, options.Folder, kWindowWait) || !SetText(mask, options.Mask, kWindowWait) ||
      !SetText(output, L"", kWindowWait)) {
    Line(report, L"error", L"the tab's controls cannot be found or set");
    return 2;
  }
  const DWORD pid = ProcessOf(top);
  auto answers = std::make_unique<AnswerWatch>(top, options.EveryMs);
  auto memory = std::make_unique<MemoryWatch>(pid);

  const double start = NowMs();
  // Scan runs its wait inside the press: posted, not sent.
  ::PostMessageW(scan, BM_CLICK, 0, 0);
  double firstLines = -1, finalAt = -1, refusedAt = -1;
  bool timedOut = false;
  std::wstring last, boxText;
  StopPress stopPress;
  for (;;) {
    ::Sleep(kPollMs);
    const double now = NowMs();
    if (now - start > options.TimeoutMs) {
      timedOut = true;
      break;
    }
    if (!::IsWindow(top)) break;
    if (FindMessageBox(pid, &boxText)) {
      refusedAt = now;
      finalAt = now;
      break;
    }
    if (firstLines < 0 && LineCount(output, 100) > 1) firstLines = now;
    stopPress.Step(options, stop, start, now);
    if (!::IsWindowEnabled(scan) || ::IsWindowEnabled(stop)) continue;
    last = LastLine(output, 1000);
    if (!IsSummaryLine(last)) continue;
    finalAt = now;
    break;
  }
  const AnswerTimes times = answers->Finish();
  const e2e::ProcessMemory most = memory->Finish();
  LineMs(report, L"first lines", firstLines < 0 ? -1 : firstLines - start);
  LineMs(report, L"final", finalAt < 0 ? -1 : finalAt - start);
  Line(report, L"summary", last);
  Line(report, L"lines", std::to_wstring(LineCount(output, 1000)));
  if (refusedAt >= 0) {
    LineMs(report, L"message box", refusedAt - start);
    Line(report, L"message", boxText);
  }
  stopPress.Report(report, start, finalAt);
  report += DescribeAnswers(times);
  report += DescribeMemory(most);
  if (timedOut) {
    Line(report, L"timed out", std::to_wstring(options.TimeoutMs));
    return 3;
  }
  return finalAt >= 0 ? 0 : 3;
}

}  // namespace probe
