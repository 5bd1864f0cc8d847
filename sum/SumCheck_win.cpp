// Checking: each checksum file read by the engine's reader a few lines at a
// time, under coreutils' rules for which lines are skipped; each entry's
// file (named from the current folder, as coreutils names it) digested
// ahead on the ordered pool with the entry's kind, and its result said in
// the list's order, with the warnings of a bad line where the line stood.
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/ChecksumLines.h"
#include "engine/ChecksumReader.h"
#include "engine/DigestAhead.h"
#include "engine/ListedNamePolicy.h"
#include "hash/Digest.h"
#include "sum/SumFiles_win.h"
#include "sum/SumRun_win.h"
#include "sum/SumText.h"
#include "win32/LongPath.h"
#include "win32/StringConv.h"

namespace korvane {
namespace {

// Entries read ahead of their results, at most.
constexpr size_t kReadAhead = 4096;

bool SameHex(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto fold = [](wchar_t c) {
      return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c;
    };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

struct TPendingEntry {
  enum class TWhat { BadLine, Digest, Failed, Missing } What = TWhat::BadLine;
  size_t LineNumber = 0;
  std::wstring Name;
  std::wstring Hex;
  TDigestSet Kinds{};
  TFileError Error = TFileError::NotFound;
  std::wstring Refusal;  // why a name is not opened, for Failed
};

class TCheckRun {
 public:
  explicit TCheckRun(const TSumContext& Context) : context_(Context), options_(Context.Options) {
    for (const TDigestKind kind : options_.Kinds) allowed_[DigestKindIndex(kind)] = true;
    if (options_.Kinds.empty()) allowed_.fill(true);
  }

  int Run() {
    std::vector<TCommandArg> lists = options_.Files;
    if (lists.empty()) lists.push_back({L"-", false});
    TSumProgress progress(context_.Terminal, fed_, total_, done_);
    bool ok = true;
    for (const TCommandArg& list : lists) {
      if (context_.Stop) break;
      if (!list.Quoted && HasWildcard(list.Text)) {
        const std::vector<std::wstring> matches = ExpandWildcard(list.Text);
        if (matches.empty()) ok = CheckList(list.Text) && ok;
        for (const std::wstring& name : matches) {
          if (context_.Stop) break;
          ok = CheckList(name) && ok;
        }
      } else {
        ok = CheckList(list.Text) && ok;
      }
    }
    context_.Terminal.Flush();
    if (context_.Stop) return 130;
    return ok && !context_.Terminal.OutFailed() ? 0 : 1;
  }

 private:
  struct TTally {
    uint64_t BadLines = 0;
    uint64_t Unread = 0;
    uint64_t Mismatched = 0;
    bool Formatted = false;  // a properly formatted line was met
    bool Verified = false;   // a listed file was read and compared
  };

  bool CheckList(const std::wstring& listName) {
    const bool fromStdin = listName == L"-";
    listShown_ = QuoteForMessage(fromStdin ? L"standard input" : listName);
    std::unique_ptr<TByteSource> source;
    if (fromStdin) {
      source = std::make_unique<TStdinSource>();
    } else {
      const TPathFacts facts = ProbePath(listName);
      if (facts.What == TPathFacts::TWhat::Folder) {
        // coreutils opens a folder and fails at its first read.
        SumSay(context_.Terminal, listShown_ + L": read error");
        return false;
      }
      if (facts.What != TPathFacts::TWhat::File) {
        SumSay(context_.Terminal, listShown_ + L": " + std::wstring(FileErrorText(facts.Error)));
        return false;
      }
      source = OpenChecksumFileSource(PathForFileApi(listName));
      if (!source) {
        SumSay(context_.Terminal,
               listShown_ + L": " + std::wstring(FileErrorText(OpenErrorOf(listName))));
        return false;
      }
    }
    const std::optional<TDigestKind> chosen =
        options_.Kinds.size() == 1 ? std::optional(options_.Kinds.front()) : std::nullopt;
    TChecksumReader reader(*source, L"", chosen, &AnsiToWide, TChecksumLineRules::Coreutils);
    TDigestAhead ahead(context_.Helpers, nullptr, context_.Stop, &fed_);
    ahead_ = &ahead;
    tally_ = {};
    std::vector<TChecksumItem> items;
    while (!context_.Stop) {
      items.clear();
      if (!reader.Next(items, 64)) break;
      for (TChecksumItem& item : items) {
        if (context_.Stop) break;
        Take(std::move(item));
      }
      WriteDone();
    }
    WriteAll();
    ahead_ = nullptr;
    if (context_.Stop) return false;
    if (reader.ReadFailed()) {
      SumSay(context_.Terminal, listShown_ + L": read error");
      return false;
    }
    return Summary();
  }

  void Take(TChecksumItem item) {
    TPendingEntry entry;
    entry.LineNumber = item.LineNumber;
    TDigestSet kinds{};
    for (size_t k = 0; k < kDigestKinds; ++k) kinds[k] = item.Line.Candidates[k] && allowed_[k];
    if (item.Line.Kind != TChecksumLineKind::Entry || DigestKindCount(kinds) == 0) {
      pending_.push_back(std::move(entry));
      return;
    }
    tally_.Formatted = true;
    entry.Name = std::move(item.Line.Name);
    entry.Hex = std::move(item.Line.Hex);
    entry.Kinds = kinds;
    const TNotChecked refusal = JudgeListedName(entry.Name);
    if (refusal != TNotChecked::None) {
      entry.What = TPendingEntry::TWhat::Failed;
      entry.Refusal = std::wstring(kNotCheckedText.Default) + L": " +
                      std::wstring(NotCheckedReasonText(refusal).Default);
      pending_.push_back(std::move(entry));
      return;
    }
    const TPathFacts facts = ProbePath(entry.Name);
    if (facts.What == TPathFacts::TWhat::Failed && facts.Error == TFileError::NotFound) {
      entry.What = TPendingEntry::TWhat::Missing;
    } else if (facts.What != TPathFacts::TWhat::File) {
      entry.What = TPendingEntry::TWhat::Failed;
      entry.Error = facts.Error;
    } else {
      entry.What = TPendingEntry::TWhat::Digest;
      total_ += static_cast<uint64_t>(facts.Size);
      while (ahead_->Full() || pending_.size() >= kReadAhead) WriteOldest();
      ahead_->Hand({PathForFileApi(entry.Name), kinds, facts.Size});
    }
    pending_.push_back(std::move(entry));
  }

  void WriteDone() {
    while (!pending_.empty() &&
           (pending_.front().What != TPendingEntry::TWhat::Digest || ahead_->OldestDone())) {
      WriteOldest();
    }
  }

  void WriteAll() {
    while (!pending_.empty()) WriteOldest();
  }

  void WriteOldest() {
    if (pending_.empty()) return;
    TPendingEntry entry = std::move(pending_.front());
    pending_.pop_front();
    switch (entry.What) {
      case TPendingEntry::TWhat::BadLine:
        ++tally_.BadLines;
        if (options_.Warn) {
          // The kind asked for (SHA256 when none was), as coreutils names
          // its own; no kind when several were asked for.
          const std::vector<TDigestKind> kinds = options_.HashKinds();
          const std::wstring kind = kinds.size() == 1
                                        ? std::wstring(DigestKindName(kinds.front())) + L" "
                                        : std::wstring();
          SumSay(context_.Terminal, listShown_ + L": " + std::to_wstring(entry.LineNumber) +
                                        L": improperly formatted " + kind + L"checksum line");
        }
        return;
      case TPendingEntry::TWhat::Missing:
        if (options_.IgnoreMissing) return;
        Unread(entry, std::wstring(FileErrorText(TFileError::NotFound)));
        return;
      case TPendingEntry::TWhat::Failed:
        Unread(entry,
               entry.Refusal.empty() ? std::wstring(FileErrorText(entry.Error)) : entry.Refusal);
        return;
      case TPendingEntry::TWhat::Digest:
        break;
    }
    const TDigestResult result = ahead_->TakeOldest();
    ++done_;
    if (context_.Stop) return;
    if (!result.Complete()) {
      const TFileError error = result.Opened() ? TFileError::ReadFailed : OpenErrorOf(entry.Name);
      if (error == TFileError::NotFound && options_.IgnoreMissing) return;
      Unread(entry, std::wstring(FileErrorText(error)));
      return;
    }
    bool match = false;
    TDigestKind kind = TDigestKind::MD5;
    for (size_t k = 0; k < kDigestKinds && !match; ++k) {
      const auto& digest = result.Digests[k];
      if (!entry.Kinds[k] || !digest) continue;
      kind = DigestKindAt(k);
      match = SameHex(digest->Hex(false), entry.Hex);
    }
    tally_.Verified = true;
    if (!match) ++tally_.Mismatched;
    if (options_.Json) {
      Json(entry, match ? L"OK" : L"FAILED", kind, result.Size, {});
    } else if (!options_.Status && (!match || !options_.Quiet)) {
      context_.Terminal.Out(CheckResultName(entry.Name) + (match ? L": OK\n" : L": FAILED\n"));
    }
  }

  void Unread(const TPendingEntry& entry, const std::wstring& why) {
    ++tally_.Unread;
    ++done_;
    SumSay(context_.Terminal, QuoteForMessage(entry.Name) + L": " + why);
    if (options_.Json) {
      TDigestKind kind = TDigestKind::MD5;
      for (size_t k = 0; k < kDigestKinds; ++k) {
        if (entry.Kinds[k]) {
          kind = DigestKindAt(k);
          break;
        }
      }
      Json(entry, L"FAILED open or read", kind, std::nullopt, why);
    } else if (!options_.Status) {
      context_.Terminal.Out(CheckResultName(entry.Name) + L": FAILED open or read\n");
    }
  }

  void Json(const TPendingEntry& entry, std::wstring_view result, TDigestKind kind,
            std::optional<int64_t> size, std::wstring_view error) {
    std::wstring line = L"{\"name\":" + JsonString(entry.Name);
    if (size) line += L",\"size\":" + std::to_wstring(*size);
    line += L",\"kind\":" + JsonString(SumKindName(kind)) + L",\"expected\":" +
            JsonString(entry.Hex) + L",\"result\":" + JsonString(result);
    if (!error.empty()) line += L",\"error\":" + JsonString(error);
    line += L"}\n";
    context_.Terminal.Out(line);
  }

  // The list's closing warnings; whether it passed.
  bool Summary() {
    TSumTerminal& t = context_.Terminal;
    if (!tally_.Formatted) {
      SumSay(t, listShown_ + L": no properly formatted checksum lines found");
      return false;
    }
    if (!options_.Status) {
      if (tally_.BadLines != 0) SumSay(t, L"WARNING: " + BadLinesWarning(tally_.BadLines));
      if (tally_.Unread != 0) SumSay(t, L"WARNING: " + UnreadWarning(tally_.Unread));
      if (tally_.Mismatched != 0) SumSay(t, L"WARNING: " + MismatchWarning(tally_.Mismatched));
      if (options_.IgnoreMissing && !tally_.Verified)
        SumSay(t, listShown_ + L": no file was verified");
    }
    return tally_.Verified && tally_.Mismatched == 0 && tally_.Unread == 0 &&
           (!options_.Strict || tally_.BadLines == 0);
  }

  const TSumContext& context_;
  const TSumOptions& options_;
  TDigestSet allowed_{};
  std::atomic<uint64_t> fed_ = 0;
  std::atomic<uint64_t> total_ = 0;
  std::atomic<uint64_t> done_ = 0;
  std::wstring listShown_;
  TDigestAhead* ahead_ = nullptr;
  std::deque<TPendingEntry> pending_;
  TTally tally_;
};

}  // namespace

int RunSumCheck(const TSumContext& Context) {
  TCheckRun run(Context);
  return run.Run();
}

}  // namespace korvane
