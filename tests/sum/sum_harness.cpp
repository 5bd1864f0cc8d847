// Runs the real korvane-sum.exe as a user's shell or script would, with its
// standard input, output and error as pipes, and holds what it wrote, byte
// for byte, and its exit code to what coreutils gave for the same case
// (make_expected.sh wrote both beside each other):
//
//   sum-harness KORVANE_SUM_EXE TREE CASE
//
// TREE/cases/CASE.argv holds the arguments (UTF-8, each ending in a NUL),
// CASE.stdin what to feed it (none: an empty input), CASE.out, CASE.err and
// CASE.rc what it must give; it runs in TREE/work. Unix paths are taken to
// Wine's Z: drive. Exits 0 when everything matched, else 1 after showing
// each difference.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::wstring Wide(const std::string& Text) {
  if (Text.empty()) return {};
  const int n =
      ::MultiByteToWideChar(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), out.data(), n);
  return out;
}

// A Unix path as Wine shows it; anything else as it is.
std::wstring WindowsPath(const std::wstring& Path) {
  if (Path.empty() || Path[0] != L'/') return Path;
  std::wstring out = L"Z:" + Path;
  for (wchar_t& c : out) c = c == L'/' ? L'\\' : c;
  return out;
}

std::optional<std::string> ReadAll(const std::wstring& Path) {
  std::ifstream in(Path.c_str(), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One argument as the C runtime splits a command line back.
void AppendQuoted(std::wstring& Line, const std::wstring& Arg) {
  if (!Arg.empty() && Arg.find_first_of(L" \t\"") == std::wstring::npos) {
    Line += Arg;
    return;
  }
  Line += L'"';
  size_t slashes = 0;
  for (const wchar_t c : Arg) {
    if (c == L'\\') {
      ++slashes;
      continue;
    }
    if (c == L'"') {
      Line.append(slashes * 2 + 1, L'\\');
    } else {
      Line.append(slashes, L'\\');
    }
    slashes = 0;
    Line += c;
  }
  Line.append(slashes * 2, L'\\');
  Line += L'"';
}

struct TReader {
  HANDLE Pipe = nullptr;
  std::string Bytes;
};

DWORD WINAPI ReadPipe(void* Context) {
  auto* reader = static_cast<TReader*>(Context);
  char buffer[65536];
  DWORD got = 0;
  while (::ReadFile(reader->Pipe, buffer, sizeof buffer, &got, nullptr) && got != 0) {
    reader->Bytes.append(buffer, got);
  }
  return 0;
}

// Bytes as readable text: printable ASCII as it is, the rest as \xHH, a
// line feed shown and kept.
std::string Shown(const std::string& Bytes) {
  std::string out;
  for (const char c : Bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b == '\n') {
      out += "\\n\n";
    } else if (b >= 0x20 && b < 0x7F) {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    }
  }
  return out;
}

bool Same(const char* What, const std::string& Expected, const std::string& Got) {
  if (Expected == Got) return true;
  std::printf(
      "%s differs\n--- coreutils gave (%zu bytes):\n%s\n--- korvane-sum gave (%zu bytes):\n%s\n",
      What, Expected.size(), Shown(Expected).c_str(), Got.size(), Shown(Got).c_str());
  return false;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: sum-harness KORVANE_SUM_EXE TREE CASE\n");
    return 2;
  }
  const std::wstring program = WindowsPath(argv[1]);
  const std::wstring tree = WindowsPath(argv[2]);
  const std::wstring base = tree + L"\\cases\\" + argv[3];
  const auto argvBytes = ReadAll(base + L".argv");
  const auto expectedOut = ReadAll(base + L".out");
  const auto expectedErr = ReadAll(base + L".err");
  const auto expectedRc = ReadAll(base + L".rc");
  if (!argvBytes || !expectedOut || !expectedErr || !expectedRc) {
    std::printf("the case's files are missing under %ls\n", base.c_str());
    return 1;
  }
  const std::string input = ReadAll(base + L".stdin").value_or("");

  std::wstring line;
  AppendQuoted(line, program);
  std::istringstream args(*argvBytes);
  std::string arg;
  while (std::getline(args, arg, '\0')) {
    line += L' ';
    AppendQuoted(line, Wide(arg));
  }

  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE inRead, inWrite, outRead, outWrite, errRead, errWrite;
  if (!::CreatePipe(&inRead, &inWrite, &inherit, 0) ||
      !::CreatePipe(&outRead, &outWrite, &inherit, 0) ||
      !::CreatePipe(&errRead, &errWrite, &inherit, 0)) {
    std::printf("no pipes\n");
    return 1;
  }
  ::SetHandleInformation(inWrite, HANDLE_FLAG_INHERIT, 0);
  ::SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  ::SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = inRead;
  start.hStdOutput = outWrite;
  start.hStdError = errWrite;
  PROCESS_INFORMATION process{};
  const std::wstring work = tree + L"\\work";
  const auto startProgram = [&] {
    return ::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                            nullptr, work.c_str(), &start, &process) != FALSE;
  };
  bool started = startProgram();
  if (!started && ::GetLastError() == ERROR_INTERNAL_ERROR) {
    // Wine (8.0) now and then reports a child that ended during its own
    // start-up, before any code of the program ran, as ERROR_INTERNAL_ERROR
    // (seen once in some 1,200 starts, under load). That is the loader's
    // failure, not the program's: the start is made once more, and the log
    // says so.
    std::printf("note: Wine could not start korvane-sum (error 1359); starting it once more\n");
    started = startProgram();
  }
  if (!started) {
    std::printf("korvane-sum did not start (error %lu): %ls\n", ::GetLastError(), line.c_str());
    return 1;
  }
  ::CloseHandle(inRead);
  ::CloseHandle(outWrite);
  ::CloseHandle(errWrite);
  TReader out{outRead, {}};
  TReader err{errRead, {}};
  HANDLE readers[2] = {::CreateThread(nullptr, 0, &ReadPipe, &out, 0, nullptr),
                       ::CreateThread(nullptr, 0, &ReadPipe, &err, 0, nullptr)};
  size_t at = 0;
  while (at < input.size()) {
    DWORD wrote = 0;
    if (!::WriteFile(inWrite, input.data() + at, static_cast<DWORD>(input.size() - at), &wrote,
                     nullptr))
      break;
    at += wrote;
  }
  ::CloseHandle(inWrite);
  // Generous: a loaded machine under Wine; no case takes more than seconds.
  const bool ended = ::WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0;
  if (!ended) ::TerminateProcess(process.hProcess, 99);
  ::WaitForMultipleObjects(2, readers, TRUE, 30000);
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  for (HANDLE h : {readers[0], readers[1], process.hProcess, process.hThread, outRead, errRead})
    ::CloseHandle(h);

  std::printf("case %ls: %ls\n", argv[3], line.c_str());
  bool ok = ended;
  if (!ended) std::printf("korvane-sum did not end within two minutes\n");
  ok = Same("standard output", *expectedOut, out.Bytes) && ok;
  ok = Same("standard error", *expectedErr, err.Bytes) && ok;
  const unsigned long wanted = std::stoul("0" + *expectedRc);
  if (code != wanted) {
    std::printf("exit code: coreutils gave %lu, korvane-sum gave %lu\n", wanted, code);
    ok = false;
  }
  std::printf(ok ? "1 passed, 0 failed\n" : "0 passed, 1 failed\n");
  return ok ? 0 : 1;
}
