// The rows of a check as its consumer keeps them, compact: one small record
// per row (kind, result, reason, flags and where its text lies) and the texts
// packed in large blocks, so that a list of a million entries takes little
// more than its names' characters. The counts of the summary follow the
// news as it is taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/CheckNews.h"

namespace korvane {

struct TCheckCounts {
  size_t Ok = 0, Failed = 0, Missing = 0, Unreadable = 0, NotChecked = 0;
  size_t Bad = 0;      // bad lines read
  size_t Outside = 0;  // entries checked whose names lead outside the checksum file's folder

  size_t Checked() const { return Ok + Failed + Missing + Unreadable + NotChecked; }
};

class TCheckRows {
 public:
  TCheckRows() = default;
  TCheckRows(const TCheckRows&) = delete;
  TCheckRows& operator=(const TCheckRows&) = delete;

  void Clear();
  // Takes a row or an outcome; for an outcome, its row (none for a row, or
  // for an outcome of a row never given).
  std::optional<size_t> Take(const TCheckNews& News);

  size_t Size() const { return rows_.size(); }
  std::wstring_view Text(size_t Row) const;
  bool Bad(size_t Row) const { return (rows_[Row].Flags & kBad) != 0; }
  bool LeavesFolder(size_t Row) const { return (rows_[Row].Flags & kLeaves) != 0; }
  TDigestKind Kind(size_t Row) const { return static_cast<TDigestKind>(rows_[Row].Kind); }
  // None until the entry's outcome has come.
  std::optional<TCheckResult> Result(size_t Row) const;
  // Why an entry is not checked (its outcome's reason, or the name's).
  TNotChecked Reason(size_t Row) const { return static_cast<TNotChecked>(rows_[Row].Reason); }

  // The digest a FAILED entry has, and the one it should have had (none for
  // every other row).
  std::optional<TDigest> Actual(size_t Row) const;
  std::optional<TDigest> Expected(size_t Row) const;
  // The rows that are not OK, in the list's order: bad lines and entries
  // whose outcome is anything but OK (an entry without one is not among
  // them).
  const std::vector<size_t>& Problems() const { return problems_; }

  const TCheckCounts& Counts() const { return counts_; }

 private:
  static constexpr uint8_t kBad = 1, kLeaves = 2;
  static constexpr uint8_t kNoResult = 0xFF;
  // Characters per block of texts; a longer text has a block of its own.
  static constexpr size_t kBlockChars = 256 * 1024;
  struct TRecord {
    uint32_t Block = 0;
    uint32_t At = 0;
    uint32_t Length = 0;
    uint8_t Kind = 0;
    uint8_t Result = kNoResult;
    uint8_t Reason = 0;
    uint8_t Flags = 0;
  };
  static_assert(sizeof(TRecord) == 16);

  void Add(const TCheckRow& Row);
  void AddProblem(size_t Row);

  std::deque<TRecord> rows_;
  std::vector<std::unique_ptr<wchar_t[]>> blocks_;
  size_t blockUsed_ = 0;  // characters of the last block of kBlockChars
  // Beside the records, for the few rows that need them.
  struct TDiffering {
    TDigest Actual;
    std::optional<TDigest> Expected;
  };
  std::unordered_map<size_t, TDiffering> differing_;
  std::vector<size_t> problems_;
  TCheckCounts counts_;
};

}  // namespace korvane
