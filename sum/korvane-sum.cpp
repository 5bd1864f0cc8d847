// korvane-sum: the digest engine on the command line, as coreutils'
// sha256sum and its kin (see SumOptions.h for the options).
#include <windows.h>

#include <atomic>
#include <exception>
#include <string>

#include "engine/DigestHelpers.h"
#include "sum/SumArgs.h"
#include "sum/SumOptions.h"
#include "sum/SumRun_win.h"
#include "sum/SumTerminal_win.h"
#include "win32/StringConv.h"

#ifndef KORVANE_SUM_VERSION
#error "KORVANE_SUM_VERSION comes from the build (app/res/Version.h)"
#endif

namespace {

std::atomic<bool> gStop = false;
std::atomic<bool> gEnded = false;

// Ctrl+C and Ctrl+Break stop the run: the files under way end within one
// view and the program ends with 130. One that is stuck elsewhere (a read
// of the console that never returns) is ended after two seconds.
BOOL WINAPI OnConsoleCtrl(DWORD Event) {
  if (Event != CTRL_C_EVENT && Event != CTRL_BREAK_EVENT) return FALSE;
  gStop = true;
  for (int waited = 0; waited < 2000 && !gEnded; waited += 50) ::Sleep(50);
  if (!gEnded) ::TerminateProcess(::GetCurrentProcess(), 130);
  return TRUE;
}

int Run() {
  using namespace korvane;
  TSumTerminal terminal;
  const TSumParse parse = ParseSumOptions(SplitCommandLine(::GetCommandLineW()));
  switch (parse.Action) {
    case TSumAction::Help:
      terminal.Out(SumHelpText());
      return terminal.OutFailed() ? 1 : 0;
    case TSumAction::Version:
      terminal.Out(SumVersionText(L"" KORVANE_SUM_VERSION));
      return terminal.OutFailed() ? 1 : 0;
    case TSumAction::Fail:
      terminal.Err(parse.Error);
      return 1;
    case TSumAction::Run:
      break;
  }
  unsigned helpers = parse.Options.Jobs.value_or(0);
  if (helpers == 0) {
    SYSTEM_INFO system;
    ::GetSystemInfo(&system);
    helpers = DigestHelpersFor(system.dwNumberOfProcessors);
  }
  const TSumContext context{parse.Options, terminal, gStop, helpers};
  try {
    return parse.Options.Check ? RunSumCheck(context) : RunSumHash(context);
  } catch (const std::exception& failure) {
    SumSay(terminal, Utf8ToWide(failure.what()));
    return 1;
  }
}

}  // namespace

int wmain() {
  ::SetConsoleCtrlHandler(&OnConsoleCtrl, TRUE);
  int code = 1;
  try {
    code = Run();
  } catch (...) {
    code = 1;  // out of memory before anything could be said
  }
  gEnded = true;
  return code;
}
