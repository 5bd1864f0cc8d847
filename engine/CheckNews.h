// What the check gives back, in order: each row of the list as it is read,
// then each entry's outcome in the list's order (CheckRunner.h), and how the
// check ended. Portable, for whoever shows or counts them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

#include "engine/CheckResult.h"
#include "engine/ListedNamePolicy.h"
#include "hash/Digest.h"
#include "hash/DigestKind.h"

namespace korvane {

// A row of the list, as read.
struct TCheckRow {
  // An entry's name as listed; a bad line as it stands.
  std::wstring Text;
  bool Bad = false;
  TDigestKind Kind = TDigestKind::MD5;  // an entry's
  // Judged on the name before any open: None, or why it is not opened.
  TNotChecked NotChecked = TNotChecked::None;
  // The name leads outside the checksum file's folder ("..\", absolute).
  bool LeavesFolder = false;
};

// An entry's outcome, in the list's order.
struct TCheckOutcome {
  size_t Row = 0;  // the row's place among the rows given
  TCheckResult Result = TCheckResult::OK;
  TNotChecked Reason = TNotChecked::None;  // for NOT_CHECKED
  // The digest the file has, for FAILED alone, and the one it should have
  // had (given with it, for the reports of the files that differ).
  std::optional<TDigest> Actual;
  std::optional<TDigest> Expected;
};

using TCheckNews = std::variant<TCheckRow, TCheckOutcome>;

enum class TCheckEnd {
  Complete,        // every entry has its outcome
  Stopped,         // Stop() came first
  NoEntries,       // no properly formatted checksum line (or no checksum file at all)
  ListMissing,     // the checksum file is not there
  ListUnreadable,  // it could not be opened, or a read failed (the entries before are checked)
  Failed,          // the check could not finish (FailureText says why)
  NotStarted,      // no thread could be started
};

}  // namespace korvane
