// korvane-probe: tells from outside what Korvane's windows show.
//   korvane-probe accept [TIMEOUT_MS]  wait for Korvane's first window; when
//                                      it is the licence agreement, press its
//                                      Accept button and print "agreement:
//                                      accepted", else "agreement: not shown"
//   korvane-probe show [TIMEOUT_MS]    wait for the File Checksum run to end,
//                                      print its fields, one "name: text" a line
//   korvane-probe picture FILE [--title TEXT | --class NAME | --name NAME]
//                        [--wait MS]   save what the screen shows of a window
//                                      of Korvane (the first one, topmost
//                                      first, with that title, window class or
//                                      designer name), or of the whole screen,
//                                      as a BMP file
//   korvane-probe close [TIMEOUT_MS]   close the main window
//   korvane-probe time-run FILE [KINDS] [ROUNDS]
//                                      in the idle main window, check the
//                                      File Checksum kinds in KINDS (such as
//                                      md5,sha1; all five by default), then
//                                      ROUNDS times (3) put FILE in the field,
//                                      press Hash and print the seconds from
//                                      the press to the end of the run (the
//                                      digests shown), one "run: S" a line
//   korvane-probe key PATH             print the default text of the key PATH
//                                      under HKEY_CLASSES_ROOT, as this build's
//                                      registry view holds it (exit code 1
//                                      when it has none)
//   korvane-probe setting NAME NUMBER  store the program's setting NAME as
//                                      that number (REG_DWORD), as the
//                                      program finds it at its next start
// For the benchmarks (times in milliseconds, memory in MiB; each prints
// "name: value" lines):
//   korvane-probe check LIST [--rows N] [--stop-after MS] [--every MS]
//                        [--timeout MS]
//                                      open the Check checksums window from
//                                      the File menu (unless it is open), set
//                                      its checksum-file field to LIST, press
//                                      Check list and wait until the check
//                                      has ended: the times until the press
//                                      was handled, the first rows, all N
//                                      rows and the final summary, the
//                                      window's answers to WM_NULL sent every
//                                      MS (10), the memory of the process;
//                                      with --stop-after, Stop pressed that
//                                      long after the start and the time
//                                      until Stop was disabled
//   korvane-probe scan FOLDER [--mask MASK] [--stop-after MS] [--every MS]
//                        [--timeout MS]
//                                      the same for the Scan Folder tab's
//                                      scan of FOLDER (mask *)
//   korvane-probe ping [--title TEXT | --class NAME | --name NAME]
//                        [--every MS] [--for MS]
//                                      send WM_NULL to a window of Korvane
//                                      (the main window) every MS (10) for MS
//                                      (5000): the answers' times
//   korvane-probe memory               the memory of the Korvane process now
//                                      and at its peaks
//   korvane-probe set NAME TEXT [--window NAME]
//   korvane-probe press NAME [--window NAME]
//   korvane-probe text NAME [--window NAME]
//   korvane-probe count NAME [--window NAME]
//                                      set the text of a control, press a
//                                      button (posted), print a control's
//                                      text, or a list's items, of the main
//                                      window or of the window of that
//                                      designer name
//   korvane-probe value PATH NAME      exit code 0 when the key PATH under
//                                      HKEY_CLASSES_ROOT holds a value NAME
//                                      (of any type) in this build's view, 1
//                                      when it does not
//   korvane-probe run COMMAND_LINE [WAIT_MS]
//                                      start COMMAND_LINE as the shell starts
//                                      an association's command (the program
//                                      the line names, the line as given);
//                                      with WAIT_MS, wait that long for it to
//                                      end and exit with its exit code (3 when
//                                      it did not end)
//   korvane-probe check-shown [TIMEOUT_MS]
//                                      wait for Korvane's Check checksums
//                                      window, print "edList: " and the
//                                      checksum file it shows, then close it
// Exit code 0 when it did what it says. A window has a minute to appear (or
// TIMEOUT_MS), a run a minute between two signs of progress.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <utility>

#include "tests/e2e/KorvaneProcess.h"
#include "tests/e2e/ScreenPicture.h"
#include "tests/e2e/WindowBench.h"
#include "tests/e2e/WindowProbe.h"
#include "tests/e2e/WindowWatch.h"

namespace {

constexpr DWORD kMinute = 60000;

void Print(FILE* stream, const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                    nullptr, 0, nullptr, nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n,
                      nullptr, nullptr);
  fwrite(out.data(), 1, out.size(), stream);
  fflush(stream);
}

int Fail(int code, const std::wstring& message) {
  Print(stderr, L"korvane-probe: " + message + L"\n");
  return code;
}

DWORD Milliseconds(int argc, wchar_t** argv, int index, DWORD otherwise) {
  return argc > index ? static_cast<DWORD>(_wtoi(argv[index])) : otherwise;
}

// The main window, or a message that says what is on the screen instead.
HWND MainWindowOrSay(DWORD timeoutMs) {
  if (HWND top = probe::WaitForMainWindow(0, timeoutMs)) return top;
  if (probe::FindAgreement(0)) {
    Fail(2, L"the main window did not appear: the licence agreement waits for an answer");
  } else {
    Fail(2, L"the main window did not appear");
  }
  return nullptr;
}

int Accept(DWORD timeoutMs) {
  bool ended = false;
  HWND first = probe::WaitForFirstWindow(0, timeoutMs, &ended);
  if (ended) return Fail(2, L"Korvane ended before it showed a window");
  if (!first) return Fail(2, L"neither the licence agreement nor the main window appeared");
  if (first != probe::FindAgreement(0)) {
    Print(stdout, L"agreement: not shown\n");
    return 0;
  }
  if (!probe::AcceptAgreement(first, timeoutMs))
    return Fail(2,
                L"Accept was pressed on the licence agreement, but the main window did not "
                L"appear");
  Print(stdout, L"agreement: accepted\n");
  return 0;
}

int Show(DWORD timeoutMs) {
  HWND top = MainWindowOrSay(kMinute);
  if (!top) return 2;
  const probe::RunEnd end = probe::WaitForFileChecksumRun(top, kMinute, timeoutMs);
  for (const auto& name : probe::kFileChecksumFields)
    Print(stdout, name + L": " + probe::ControlText(top, name) + L"\n");
  switch (end) {
    case probe::RunEnd::Idle:
      return 0;
    case probe::RunEnd::WindowGone:
      return Fail(3, L"the main window closed before the run ended");
    case probe::RunEnd::NotAnswering:
      return Fail(3, L"the main window answered no message for a minute");
    case probe::RunEnd::NoProgress:
      return Fail(3, L"the run showed no progress for a minute");
    case probe::RunEnd::TimedOut:
      break;
  }
  return Fail(3, L"the run did not end in time");
}

int SavePicture(int argc, wchar_t** argv) {
  if (argc < 3) return Fail(1, L"picture: name the file to write");
  const std::wstring file = e2e::DosPath(argv[2]);
  probe::TopWindowQuery query;
  DWORD wait = 20000;
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::wstring option = argv[i];
    if (option == L"--title") {
      query.Title = argv[i + 1];
    } else if (option == L"--class") {
      query.ClassName = argv[i + 1];
    } else if (option == L"--name") {
      query.DesignerName = argv[i + 1];
    } else if (option == L"--wait") {
      wait = static_cast<DWORD>(_wtoi(argv[i + 1]));
    } else {
      return Fail(1, L"picture: unknown option " + option);
    }
  }
  if ((argc - 3) % 2 != 0) return Fail(1, L"picture: an option lacks its value");

  RECT area = probe::WholeScreen();
  bool painted = true;
  if (query.Title.empty() && query.ClassName.empty() && query.DesignerName.empty()) {
    painted = probe::WaitUntilScreenPainted(wait);
  } else {
    HWND window = probe::WaitForKorvaneWindow(query, wait);
    if (!window) return Fail(2, L"picture: no such window of Korvane is shown");
    painted = probe::WaitUntilPainted(window, wait);
    area = probe::ScreenAreaOf(window);
  }
  if (!painted) Print(stderr, L"korvane-probe: picture: a window had not finished painting\n");
  const probe::Picture picture = probe::CaptureScreen(area);
  if (picture.Bits.empty()) return Fail(4, L"picture: the screen could not be copied");
  if (!probe::SaveBmp(picture, file)) return Fail(4, L"picture: cannot write " + file);
  Print(stdout, L"picture: " + std::to_wstring(picture.Width) + L"x" +
                    std::to_wstring(picture.Height) + L"\n");
  return 0;
}

// The value of the option `name` among argv[first...] ("--name value"
// pairs), or `otherwise`.
std::wstring Option(int argc, wchar_t** argv, int first, const wchar_t* name,
                    const std::wstring& otherwise = L"") {
  for (int i = first; i + 1 < argc; ++i) {
    if (std::wstring(argv[i]) == name) return argv[i + 1];
  }
  return otherwise;
}

DWORD OptionMs(int argc, wchar_t** argv, int first, const wchar_t* name, DWORD otherwise) {
  const std::wstring value = Option(argc, argv, first, name);
  return value.empty() ? otherwise : static_cast<DWORD>(_wtoi(value.c_str()));
}

void ReadWatchOptions(int argc, wchar_t** argv, int first, probe::WatchOptions& options) {
  options.EveryMs = OptionMs(argc, argv, first, L"--every", options.EveryMs);
  options.StopAfterMs = OptionMs(argc, argv, first, L"--stop-after", options.StopAfterMs);
  options.TimeoutMs = OptionMs(argc, argv, first, L"--timeout", options.TimeoutMs);
}

int Check(int argc, wchar_t** argv) {
  if (argc < 3) return Fail(1, L"check: name the checksum file");
  probe::ListCheckOptions options;
  options.List = e2e::DosPath(argv[2]);
  const std::wstring rows = Option(argc, argv, 3, L"--rows");
  if (!rows.empty()) options.Rows = _wtol(rows.c_str());
  ReadWatchOptions(argc, argv, 3, options);
  std::wstring report;
  const int code = probe::RunListCheck(options, report);
  Print(stdout, report);
  return code;
}

int Scan(int argc, wchar_t** argv) {
  if (argc < 3) return Fail(1, L"scan: name the folder");
  probe::FolderScanOptions options;
  options.Folder = e2e::DosPath(argv[2]);
  options.Mask = Option(argc, argv, 3, L"--mask", options.Mask);
  ReadWatchOptions(argc, argv, 3, options);
  std::wstring report;
  const int code = probe::RunFolderScan(options, report);
  Print(stdout, report);
  return code;
}

// The window that a query of the options names, or the main window.
HWND QueriedWindow(int argc, wchar_t** argv, int first) {
  probe::TopWindowQuery query;
  query.Title = Option(argc, argv, first, L"--title");
  query.ClassName = Option(argc, argv, first, L"--class");
  query.DesignerName = Option(argc, argv, first, L"--name", Option(argc, argv, first, L"--window"));
  if (query.Title.empty() && query.ClassName.empty() && query.DesignerName.empty())
    return MainWindowOrSay(kMinute);
  HWND w = probe::WaitForKorvaneWindow(query, kMinute);
  if (!w) Fail(2, L"no such window of Korvane is shown");
  return w;
}

int Ping(int argc, wchar_t** argv) {
  HWND window = QueriedWindow(argc, argv, 2);
  if (!window) return 2;
  const DWORD every = OptionMs(argc, argv, 2, L"--every", 10);
  const DWORD period = OptionMs(argc, argv, 2, L"--for", 5000);
  probe::AnswerWatch watch(window, every);
  Sleep(period);
  Print(stdout, probe::DescribeAnswers(watch.Finish()));
  return 0;
}

int Memory() {
  const std::vector<DWORD> pids = probe::KorvaneProcesses();
  if (pids.empty()) return Fail(2, L"memory: Korvane does not run");
  const e2e::ProcessMemory m = probe::MemoryOfProcess(pids.front());
  if (m.PeakWorkingSet == 0) return Fail(2, L"memory: the process's memory cannot be read");
  Print(stdout, probe::DescribeMemory(m));
  return 0;
}

// set, press, text, count: one control of a window of Korvane.
int OnControl(const std::wstring& verb, int argc, wchar_t** argv) {
  const int options = verb == L"set" ? 4 : 3;
  if (argc < options) return Fail(1, verb + L": name the control");
  HWND window = QueriedWindow(argc, argv, options);
  if (!window) return 2;
  HWND control = probe::FindControl(window, argv[2]);
  if (!control) return Fail(2, verb + L": no control " + argv[2]);
  if (verb == L"set") {
    return probe::SetText(control, argv[3], kMinute) ? 0 : Fail(3, L"set: no answer");
  }
  if (verb == L"press") {
    PostMessageW(control, BM_CLICK, 0, 0);
    return 0;
  }
  if (verb == L"count") {
    const long n = probe::ItemCount(control, kMinute);
    if (n < 0) return Fail(3, L"count: no answer");
    Print(stdout, std::to_wstring(n) + L"\n");
    return 0;
  }
  std::wstring text;
  if (!probe::ReadText(control, kMinute, text)) return Fail(3, L"text: no answer");
  Print(stdout, text + L"\n");
  return 0;
}

int StoreSetting(int argc, wchar_t** argv) {
  if (argc < 4) return Fail(1, L"setting: name the setting and its number");
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, e2e::kProgramKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS)
    return Fail(2, L"setting: the program's key cannot be made");
  const korvane::UniqueKey owner(key);
  const DWORD value = static_cast<DWORD>(_wtol(argv[3]));
  if (RegSetValueExW(key, argv[2], 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                     sizeof value) != ERROR_SUCCESS)
    return Fail(2, L"setting: the value cannot be stored");
  return 0;
}

// Window rectangles and the screen's pixels in one scale, the screen's own,
// whatever the DPI: the probe is DPI-aware.
void BecomeDpiAware() {
  using SetContext = BOOL(WINAPI*)(HANDLE);
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  const auto setContext = reinterpret_cast<SetContext>(
      reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
  if (setContext && setContext(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4)))) return;
  SetProcessDPIAware();
}

// Presses Hash on FILE and times the run from the press until Hash is
// enabled again (the tab fills the digest fields first).
int TimeRun(int argc, wchar_t** argv) {
  if (argc < 3) return Fail(1, L"usage: korvane-probe time-run FILE [KINDS] [ROUNDS]");
  const std::wstring file = e2e::DosPath(argv[2]);
  const std::wstring kinds = argc > 3 ? argv[3] : L"md5,sha1,sha256,sha384,sha512";
  const int rounds = argc > 4 ? _wtoi(argv[4]) : 3;
  HWND top = MainWindowOrSay(kMinute);
  if (!top) return 2;
  if (!probe::WaitForFileChecksumIdle(top, kMinute)) return Fail(3, L"the tab is not idle");
  const std::pair<const wchar_t*, const wchar_t*> boxes[] = {{L"md5", L"cbMD5"},
                                                             {L"sha1", L"cbSHA1"},
                                                             {L"sha256", L"cbSHA256"},
                                                             {L"sha384", L"cbSHA384"},
                                                             {L"sha512", L"cbSHA512"}};
  for (const auto& [kind, name] : boxes) {
    HWND box = probe::FindControl(top, name);
    if (!box) return Fail(3, std::wstring(L"no ") + name);
    const bool wanted =
        (L"," + kinds + L",").find(std::wstring(L",") + kind + L",") != std::wstring::npos;
    const bool checked = SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (wanted != checked) SendMessageW(box, BM_CLICK, 0, 0);
  }
  HWND edit = probe::FindControl(top, L"Edit1");
  HWND hash = probe::FindControl(top, L"Button13");
  if (!edit || !hash) return Fail(3, L"no Edit1 or Button13");
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  for (int r = 0; r < rounds; ++r) {
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(file.c_str()));
    Sleep(500);
    LARGE_INTEGER start{}, end{};
    QueryPerformanceCounter(&start);
    PostMessageW(hash, BM_CLICK, 0, 0);
    // Disabled once the run starts, enabled again once it has ended; the
    // style is read without a message to the window.
    const ULONGLONG limit = GetTickCount64() + 10 * kMinute;
    while (IsWindowEnabled(hash) && GetTickCount64() < limit) Sleep(0);
    while (!IsWindowEnabled(hash) && GetTickCount64() < limit) Sleep(1);
    QueryPerformanceCounter(&end);
    if (GetTickCount64() >= limit) return Fail(3, L"the run did not end in time");
    if (probe::ControlText(top, L"edGenerateMD5FileChecksum").empty() &&
        probe::ControlText(top, L"edGenerateSHA512FileChecksum").empty()) {
      return Fail(3, L"the run showed no digests");
    }
    wchar_t line[64];
    swprintf(line, 64, L"run: %.3f\n",
             static_cast<double>(end.QuadPart - start.QuadPart) /
                 static_cast<double>(frequency.QuadPart));
    Print(stdout, line);
  }
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  BecomeDpiAware();
  // Lines end in "\n" alone, as the shell that reads them expects.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  const std::wstring verb = argc > 1 ? argv[1] : L"show";
  if (verb == L"key") {
    wchar_t text[4096] = {};
    DWORD bytes = sizeof text - sizeof(wchar_t);
    if (argc < 3 || RegGetValueW(HKEY_CLASSES_ROOT, argv[2], nullptr, RRF_RT_REG_SZ, nullptr, text,
                                 &bytes) != ERROR_SUCCESS) {
      return 1;
    }
    Print(stdout, std::wstring(L"default: ") + text + L"\n");
    return 0;
  }
  if (verb == L"value") {
    if (argc < 4) return Fail(1, L"value: give the key and the value's name");
    return RegGetValueW(HKEY_CLASSES_ROOT, argv[2], argv[3], RRF_RT_ANY, nullptr, nullptr,
                        nullptr) == ERROR_SUCCESS
               ? 0
               : 1;
  }
  if (verb == L"run") {
    if (argc < 3) return Fail(1, L"run: give the command line");
    std::wstring line = argv[2];
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
      return Fail(2, L"run: the command line did not start (error " +
                         std::to_wstring(GetLastError()) + L")");
    }
    CloseHandle(started.hThread);
    DWORD code = 0;
    const bool waited = argc > 3;
    if (waited &&
        (WaitForSingleObject(started.hProcess, Milliseconds(argc, argv, 3, 0)) != WAIT_OBJECT_0 ||
         !GetExitCodeProcess(started.hProcess, &code))) {
      code = 3;
    }
    CloseHandle(started.hProcess);
    return static_cast<int>(code);
  }
  if (verb == L"check-shown") {
    HWND check = probe::WaitForKorvaneWindow({L"", L"", L"FrmCheckSums", 0},
                                             Milliseconds(argc, argv, 2, kMinute));
    if (!check) return Fail(2, L"the Check checksums window did not appear");
    Print(stdout, L"edList: " + probe::ControlText(check, L"edList") + L"\n");
    PostMessageW(check, WM_CLOSE, 0, 0);
    // Gone (or hidden: the program keeps its forms) before the main window
    // may be closed.
    for (int i = 0; i < 3000 && IsWindow(check) && IsWindowVisible(check); ++i) Sleep(10);
    if (IsWindow(check) && IsWindowVisible(check))
      return Fail(3, L"the Check checksums window did not close");
    return 0;
  }
  if (verb == L"accept") return Accept(Milliseconds(argc, argv, 2, kMinute));
  if (verb == L"show") return Show(Milliseconds(argc, argv, 2, INFINITE));
  if (verb == L"picture") return SavePicture(argc, argv);
  if (verb == L"check") return Check(argc, argv);
  if (verb == L"scan") return Scan(argc, argv);
  if (verb == L"ping") return Ping(argc, argv);
  if (verb == L"memory") return Memory();
  if (verb == L"setting") return StoreSetting(argc, argv);
  if (verb == L"set" || verb == L"press" || verb == L"text" || verb == L"count")
    return OnControl(verb, argc, argv);
  if (verb == L"time-run") return TimeRun(argc, argv);
  if (verb == L"close") {
    HWND top = MainWindowOrSay(Milliseconds(argc, argv, 2, kMinute));
    if (!top) return 2;
    PostMessageW(top, WM_CLOSE, 0, 0);
    return 0;
  }
  return Fail(1,
              L"usage: korvane-probe accept|show|picture|close|time-run|key|value|run|check-shown|"
              L"setting|check|scan|ping|memory|set|press|text|count ...");
}
