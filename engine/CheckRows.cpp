#include "engine/CheckRows.h"

#include <algorithm>

namespace korvane {

void TCheckRows::Clear() {
  rows_.clear();
  blocks_.clear();
  blockUsed_ = 0;
  differing_.clear();
  problems_.clear();
  counts_ = {};
}

void TCheckRows::Add(const TCheckRow& Row) {
  TRecord record;
  const size_t length = std::min<size_t>(Row.Text.size(), UINT32_MAX);
  if (length > kBlockChars) {
    // A block of its own; the next text starts a new block.
    blocks_.push_back(std::make_unique<wchar_t[]>(length));
    std::copy_n(Row.Text.data(), length, blocks_.back().get());
    record.Block = static_cast<uint32_t>(blocks_.size() - 1);
    blockUsed_ = kBlockChars;
  } else {
    if (blocks_.empty() || blockUsed_ + length > kBlockChars) {
      blocks_.push_back(std::make_unique<wchar_t[]>(kBlockChars));
      blockUsed_ = 0;
    }
    std::copy_n(Row.Text.data(), length, blocks_.back().get() + blockUsed_);
    record.Block = static_cast<uint32_t>(blocks_.size() - 1);
    record.At = static_cast<uint32_t>(blockUsed_);
    blockUsed_ += length;
  }
  record.Length = static_cast<uint32_t>(length);
  record.Kind = static_cast<uint8_t>(Row.Kind);
  record.Reason = static_cast<uint8_t>(Row.NotChecked);
  record.Flags = static_cast<uint8_t>((Row.Bad ? kBad : 0) | (Row.LeavesFolder ? kLeaves : 0));
  rows_.push_back(record);
  if (Row.Bad) {
    ++counts_.Bad;
    AddProblem(rows_.size() - 1);
  }
}

void TCheckRows::AddProblem(size_t Row) {
  // Outcomes come in the list's order, but a bad line read ahead of them
  // may already stand after this row.
  problems_.insert(std::upper_bound(problems_.begin(), problems_.end(), Row), Row);
}

std::optional<size_t> TCheckRows::Take(const TCheckNews& News) {
  if (const auto* row = std::get_if<TCheckRow>(&News)) {
    Add(*row);
    return std::nullopt;
  }
  const auto& outcome = std::get<TCheckOutcome>(News);
  if (outcome.Row >= rows_.size()) return std::nullopt;
  TRecord& record = rows_[outcome.Row];
  record.Result = static_cast<uint8_t>(outcome.Result);
  if (outcome.Result == TCheckResult::NOT_CHECKED) {
    record.Reason = static_cast<uint8_t>(outcome.Reason);
  }
  switch (outcome.Result) {
    case TCheckResult::OK:
      ++counts_.Ok;
      break;
    case TCheckResult::FAILED:
      ++counts_.Failed;
      break;
    case TCheckResult::MISSING:
      ++counts_.Missing;
      break;
    case TCheckResult::UNREADABLE:
      ++counts_.Unreadable;
      break;
    case TCheckResult::NOT_CHECKED:
      ++counts_.NotChecked;
      break;
  }
  if ((record.Flags & kLeaves) != 0) ++counts_.Outside;
  if (outcome.Result != TCheckResult::OK) AddProblem(outcome.Row);
  if (outcome.Result == TCheckResult::FAILED && outcome.Actual) {
    differing_.insert_or_assign(outcome.Row, TDiffering{*outcome.Actual, outcome.Expected});
  }
  return outcome.Row;
}

std::wstring_view TCheckRows::Text(size_t Row) const {
  const TRecord& record = rows_[Row];
  if (record.Length == 0) return {};
  return {blocks_[record.Block].get() + record.At, record.Length};
}

std::optional<TDigest> TCheckRows::Actual(size_t Row) const {
  const auto found = differing_.find(Row);
  if (found == differing_.end()) return std::nullopt;
  return found->second.Actual;
}

std::optional<TDigest> TCheckRows::Expected(size_t Row) const {
  const auto found = differing_.find(Row);
  if (found == differing_.end()) return std::nullopt;
  return found->second.Expected;
}

std::optional<TCheckResult> TCheckRows::Result(size_t Row) const {
  const uint8_t result = rows_[Row].Result;
  if (result == kNoResult) return std::nullopt;
  return static_cast<TCheckResult>(result);
}

}  // namespace korvane
