// korvane-sum's two runs: printing the digests of files, and checking the
// files that checksum files list. Each returns the exit code.
#pragma once

#include <atomic>

#include "sum/SumOptions.h"
#include "sum/SumTerminal_win.h"

namespace korvane {

struct TSumContext {
  const TSumOptions& Options;
  TSumTerminal& Terminal;
  // Set by Ctrl+C: each file under way ends within one view, and nothing
  // more is begun.
  const std::atomic<bool>& Stop;
  unsigned Helpers = 1;
};

// "korvane-sum: TEXT" and a line feed, on standard error.
void SumSay(TSumTerminal& Terminal, std::wstring_view Text);

int RunSumHash(const TSumContext& Context);
int RunSumCheck(const TSumContext& Context);

}  // namespace korvane
