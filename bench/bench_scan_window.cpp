// How the main window answers while the Scan Folder tab scans: the real
// window, made in this process as the program makes it, scans a folder with
// its Scan button while a prober thread sends it WM_NULL every 10 ms
// (SendMessageTimeoutW, SMTO_ABORTIFHUNG, 1000 ms) and notes how long each
// answer took.
//
//   bench_scan_window FOLDER [--mask M] [--helpers N]
//       one scan of FOLDER (not recursive; default template); prints the
//       lines, the time, the probes sent and answered, the worst answer,
//       the median and how many took over 100 ms
//   bench_scan_window --appends LINES [BATCH...]
//       the output area alone: LINES lines of a scan's length added in
//       batches of 1 (at most 20,000 lines), 100 and 5,000 (or the BATCH
//       sizes), the time of each batch size's appends as the area fills
//       (what an append costs on a growing text); with PARTS=1 each message
//       of one append at the end timed alone, with NOREDRAW=1 each append
//       wrapped in WM_SETREDRAW off and on
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "bench/BenchTiming.h"
#include "ops/FolderScanThread.h"
#include "ui/Application.h"
#include "win32/Handles.h"
#include "win32/StringConv.h"

namespace {

using korvane::bench::Clock;
using korvane::bench::Median;
using korvane::bench::Seconds;

struct TProbe {
  HWND Window = nullptr;
  std::atomic<bool> Stop = false;
  Clock::time_point Start;
  std::vector<double> AnswersMs;  // written by the prober only
  std::vector<double> SentAtS;    // each probe's sending, from Start
  size_t Unanswered = 0;
};

DWORD WINAPI ProbeWindow(void* parameter) {
  TProbe& probe = *static_cast<TProbe*>(parameter);
  while (!probe.Stop) {
    const auto sent = Clock::now();
    DWORD_PTR result = 0;
    const LRESULT answered =
        ::SendMessageTimeoutW(probe.Window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &result);
    const double ms = Seconds(sent, Clock::now()) * 1000.0;
    probe.AnswersMs.push_back(ms);
    probe.SentAtS.push_back(Seconds(probe.Start, sent));
    if (answered == 0) ++probe.Unanswered;
    ::Sleep(10);
  }
  return 0;
}

korvane::TSettingsLocation ScratchSettings() {
  return {HKEY_CURRENT_USER,
          L"\\Software\\KorvaneBench\\Window" + std::to_wstring(::GetCurrentProcessId())};
}

// The main window shown on its Scan Folder page, as a user scanning sees it.
std::unique_ptr<korvane::TForm1> ShowScanPage(const korvane::TSettingsLocation& settings) {
  auto form = std::make_unique<korvane::TForm1>(L"Korvane.exe", settings, "");
  korvane::ui::Application::SetMainForm(form.get());
  form->Show();
  for (int i = 0; i < 5 && form->PageControl1.ActivePage() != &form->TabSheet5; ++i) {
    form->PageControl1.SetActivePageIndex(i);
  }
  korvane::ui::Application::ProcessMessages();
  return form;
}

int ScanWithProbe(const std::wstring& folder, const std::wstring& mask) {
  korvane::ui::Application::Initialize();
  const korvane::TSettingsLocation settings = ScratchSettings();
  int lines = 0;
  TProbe probe;
  double seconds = 0;
  {
    const auto form = ShowScanPage(settings);
    korvane::TScanFolderTab& tab = form->ScanFolder;
    tab.edFolder.SetText(folder);
    tab.edFileMask.SetText(mask);
    probe.Window = form->Handle();
    probe.Start = Clock::now();
    const korvane::UniqueHandle prober(
        ::CreateThread(nullptr, 0, &ProbeWindow, &probe, 0, nullptr));
    if (!prober) return 1;
    const auto start = Clock::now();
    tab.Button8Click();
    seconds = Seconds(start, Clock::now());
    probe.Stop = true;
    // The probe under way is answered while the prober is waited for.
    HANDLE wait = prober.get();
    while (::MsgWaitForMultipleObjects(1, &wait, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
      korvane::ui::Application::ProcessMessages();
    }
    lines = tab.Memo1.LineCount();
  }
  ::RegDeleteTreeW(HKEY_CURRENT_USER, settings.Path.c_str() + 1);
  const std::vector<double>& a = probe.AnswersMs;
  const double worst = a.empty() ? 0 : *std::max_element(a.begin(), a.end());
  const auto slow = std::count_if(a.begin(), a.end(), [](double ms) { return ms > 100.0; });
  std::printf(
      "scan: %d lines (with the summary) in %.2f s; %zu probes, %zu unanswered within 1 s; "
      "worst answer %.1f ms, median %.2f ms, %lld over 100 ms\n",
      lines, seconds, a.size(), probe.Unanswered, worst, a.empty() ? 0.0 : Median(a),
      static_cast<long long>(slow));
  // When the slow answers came, the first 20 of them.
  int shown = 0;
  for (size_t i = 0; i < a.size() && shown < 20; ++i) {
    if (a[i] <= 100.0) continue;
    std::printf("  at %6.2f s: %.1f ms\n", probe.SentAtS[i], a[i]);
    ++shown;
  }
  return 0;
}

// The output area's append cost as it fills: a memo of the tab's kind on a
// plain window, given `total` lines in batches of `batch`.
void TimeAppends(int total, int batch) {
  korvane::ui::Application::Initialize();
  const korvane::TSettingsLocation settings = ScratchSettings();
  {
    const auto form = ShowScanPage(settings);
    korvane::ui::Memo& memo = form->ScanFolder.Memo1;
    const std::wstring line =
        L"Z:\\tmp\\korvane-window\\files\\|file-000000.bin|0|D41D8CD98F00B204E9800998ECF8427E|";
    std::vector<std::wstring> lines(static_cast<size_t>(batch), line);
    double slice = 0;
    double worst = 0;
    int done = 0;
    const int report = std::max(total / 4, batch);
    const auto start = Clock::now();
    while (done < total) {
      const auto before = Clock::now();
      if (std::getenv("NOREDRAW")) ::SendMessageW(memo.Handle(), WM_SETREDRAW, FALSE, 0);
      memo.AddLines(lines);
      if (std::getenv("NOREDRAW")) {
        ::SendMessageW(memo.Handle(), WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(memo.Handle(), nullptr, TRUE);
      }
      korvane::ui::Application::ProcessMessages();
      const double ms = Seconds(before, Clock::now()) * 1000.0;
      slice += ms;
      worst = std::max(worst, ms);
      done += batch;
      if (done % report == 0 || done >= total) {
        std::printf(
            "  batches of %5d: %7d lines, %8.1f ms for the last %d (worst append %.1f ms)\n", batch,
            done, slice, report, worst);
        slice = 0;
        worst = 0;
      }
    }
    std::printf("  batches of %5d: %.2f s in all\n", batch, Seconds(start, Clock::now()));
    if (std::getenv("PARTS")) {
      const HWND edit = memo.Handle();
      auto time = [](const char* what, auto&& step) {
        const auto before = Clock::now();
        step();
        std::printf("    %-28s %8.3f ms\n", what, Seconds(before, Clock::now()) * 1000.0);
      };
      int length = 0;
      LRESULT count = 0;
      time("text length (after a change)", [&] { length = ::GetWindowTextLengthW(edit); });
      time("text length (again)", [&] { length = ::GetWindowTextLengthW(edit); });
      time("line count", [&] { count = ::SendMessageW(edit, EM_GETLINECOUNT, 0, 0); });
      LRESULT start = 0;
      time("index of the last line",
           [&] { start = ::SendMessageW(edit, EM_LINEINDEX, count - 1, 0); });
      time("length of the last line", [&] { ::SendMessageW(edit, EM_LINELENGTH, start, 0); });
      time("select the end", [&] { ::SendMessageW(edit, EM_SETSEL, length, length); });
      const std::wstring one = line + L"\r\n";
      time("replace with one line", [&] {
        ::SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(one.c_str()));
      });
      std::wstring hundred;
      for (int i = 0; i < 100; ++i) hundred += one;
      time("text length (after a change)", [&] { length = ::GetWindowTextLengthW(edit); });
      time("select the end", [&] { ::SendMessageW(edit, EM_SETSEL, length, length); });
      time("replace with 100 lines", [&] {
        ::SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(hundred.c_str()));
      });
      time("messages after it", [&] { korvane::ui::Application::ProcessMessages(); });
    }
  }
  ::RegDeleteTreeW(HKEY_CURRENT_USER, settings.Path.c_str() + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--appends") == 0) {
    const int total = std::atoi(argv[2]);
    std::vector<int> batches;
    for (int i = 3; i < argc; ++i) batches.push_back(std::atoi(argv[i]));
    if (batches.empty()) batches = {1, 100, 5000};
    for (const int batch : batches) {
      // One line at a time is slow enough that a tenth of the lines tells.
      TimeAppends(batch == 1 ? std::min(total, 20000) : total, batch);
    }
    return 0;
  }
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: bench_scan_window FOLDER [--mask M] [--helpers N]\n"
                 "       bench_scan_window --appends LINES [BATCH...]\n");
    return 2;
  }
  std::wstring mask = L"*.*";
  for (int i = 2; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--mask") == 0) mask = korvane::Utf8ToWide(argv[i + 1]);
    if (std::strcmp(argv[i], "--helpers") == 0) {
      korvane::SetFolderScanHelpersForTests(static_cast<unsigned>(std::atoi(argv[i + 1])));
    }
  }
  return ScanWithProbe(korvane::Utf8ToWide(argv[1]), mask);
}
