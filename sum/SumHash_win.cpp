// Printing digests: each operand in its order (a wildcard's matches sorted,
// a folder's files with -r in the order the folder scan walks them), its
// files digested ahead on the ordered pool and printed as their turns come,
// one line per kind; errors said in the same order.
#include <deque>
#include <optional>
#include <string>
#include <variant>

#include "engine/ChecksumLines.h"
#include "engine/DigestAhead.h"
#include "engine/FolderScan.h"
#include "sum/SumFiles_win.h"
#include "sum/SumRun_win.h"
#include "sum/SumText.h"
#include "win32/LongPath.h"

namespace korvane {
namespace {

// One operand's file (or the error instead of it), waiting for its turn.
struct TPending {
  std::wstring Shown;
  bool Handed = false;  // its digests come from the pool
  TFileError Error = TFileError::NotFound;
};

class THashRun {
 public:
  explicit THashRun(const TSumContext& Context)
      : context_(Context),
        options_(Context.Options),
        kinds_(Context.Options.HashKinds()),
        ahead_(Context.Helpers, nullptr, Context.Stop, &fed_) {
    for (const TDigestKind kind : kinds_) kindSet_[DigestKindIndex(kind)] = true;
  }

  int Run() {
    std::vector<TCommandArg> files = options_.Files;
    if (files.empty()) files.push_back({L"-", false});
    // The sizes of the files named, for the progress line.
    for (const TCommandArg& file : files) {
      if (context_.Stop) break;
      if (file.Text == L"-" || (!file.Quoted && HasWildcard(file.Text))) continue;
      const TPathFacts facts = ProbePath(file.Text);
      if (facts.What == TPathFacts::TWhat::File) total_ += static_cast<uint64_t>(facts.Size);
    }
    TSumProgress progress(context_.Terminal, fed_, total_, done_);
    for (const TCommandArg& file : files) {
      if (context_.Stop) break;
      if (!file.Quoted && HasWildcard(file.Text)) {
        const std::vector<std::wstring> matches = ExpandWildcard(file.Text);
        if (matches.empty()) Operand(file.Text);
        for (const std::wstring& name : matches) {
          if (context_.Stop) break;
          Operand(name);
        }
      } else {
        Operand(file.Text);
      }
    }
    WriteAll();
    if (context_.Stop) return 130;
    return ok_ && !context_.Terminal.OutFailed() ? 0 : 1;
  }

 private:
  void Operand(const std::wstring& name) {
    if (name == L"-") {
      WriteAll();
      std::optional<TDigests> digests = DigestStdin(kindSet_, context_.Stop, fed_);
      if (context_.Stop) return;
      if (!digests) {
        Failed(L"-", TFileError::ReadFailed);
        return;
      }
      TDigestResult result;
      result.End = FileDigestEnd::Complete;
      result.Digests = *digests;
      Print(L"-", result);
      return;
    }
    const TPathFacts facts = ProbePath(name);
    if (facts.What == TPathFacts::TWhat::Folder && options_.Recursive) {
      WriteAll();
      ScanOperand(name);
      return;
    }
    if (facts.What != TPathFacts::TWhat::File) {
      pending_.push_back({name, false, facts.Error});
      WriteDone();
      return;
    }
    while (ahead_.Full()) WriteOldest();
    ahead_.Hand({PathForFileApi(name), kindSet_, facts.Size});
    pending_.push_back({name, true, TFileError::NotFound});
    WriteDone();
  }

  void ScanOperand(std::wstring folder) {
    // The scan puts one backslash after the folder; a slash typed at its
    // end is left out, but for a root.
    while (folder.size() > 1 && (folder.back() == L'\\' || folder.back() == L'/') &&
           folder[folder.size() - 2] != L':') {
      folder.pop_back();
    }
    if (folder == L"/") folder = L"\\";
    TScanRules rules;
    rules.Kinds = kindSet_;
    const TScanContext scan{[&] { return rules; }, context_.Stop,
                            [&](TScanHit hit) {
                              const std::wstring shown = hit.Folder + hit.Name;
                              fed_ += static_cast<uint64_t>(hit.Digests.Size.value_or(0));
                              if (hit.Digests.Complete()) {
                                Print(shown, hit.Digests);
                              } else if (!context_.Stop) {
                                Failed(shown, hit.Digests.Opened()
                                                  ? TFileError::ReadFailed
                                                  : OpenErrorOf(hit.Folder + hit.Name));
                              }
                            },
                            nullptr, context_.Helpers};
    ScanFolder(folder, L"*", true, scan);
  }

  // The oldest file's digests, waited for, and what comes after it that
  // needs no wait.
  void WriteOldest() {
    while (!pending_.empty()) {
      TPending item = std::move(pending_.front());
      pending_.pop_front();
      if (!item.Handed) {
        Failed(item.Shown, item.Error);
        continue;
      }
      const TDigestResult result = ahead_.TakeOldest();
      if (result.Complete()) {
        Print(item.Shown, result);
      } else if (!context_.Stop) {
        Failed(item.Shown, result.Opened() ? TFileError::ReadFailed : OpenErrorOf(item.Shown));
      }
      return;
    }
  }

  void WriteDone() {
    while (!pending_.empty() && (!pending_.front().Handed || ahead_.OldestDone())) WriteOldest();
  }

  void WriteAll() {
    while (!pending_.empty()) WriteOldest();
  }

  void Print(const std::wstring& shown, const TDigestResult& result) {
    ++done_;
    if (options_.Json) {
      std::wstring line = L"{\"name\":" + JsonString(shown);
      if (result.Size) line += L",\"size\":" + std::to_wstring(*result.Size);
      line += L",\"digests\":{";
      bool first = true;
      for (const TDigestKind kind : kinds_) {
        const auto& digest = result.Digests[DigestKindIndex(kind)];
        if (!digest) continue;
        if (!first) line += L',';
        first = false;
        line += JsonString(SumKindName(kind)) + L":\"" + digest->Hex(false) + L"\"";
      }
      line += L"}}\n";
      context_.Terminal.Out(line);
      return;
    }
    const TChecksumLineForm form = options_.Tag      ? TChecksumLineForm::Tagged
                                   : options_.Binary ? TChecksumLineForm::Binary
                                                     : TChecksumLineForm::Text;
    std::wstring lines;
    for (const TDigestKind kind : kinds_) {
      const auto& digest = result.Digests[DigestKindIndex(kind)];
      if (!digest) continue;
      lines += FormatChecksumLine(kind, digest->Hex(false), shown, form, options_.Zero);
    }
    context_.Terminal.Out(lines);
  }

  void Failed(const std::wstring& shown, TFileError error) {
    ok_ = false;
    ++done_;
    SumSay(context_.Terminal, QuoteForMessage(shown) + L": " + std::wstring(FileErrorText(error)));
    if (options_.Json) {
      context_.Terminal.Out(L"{\"name\":" + JsonString(shown) + L",\"error\":" +
                            JsonString(FileErrorText(error)) + L"}\n");
    }
  }

  const TSumContext& context_;
  const TSumOptions& options_;
  const std::vector<TDigestKind> kinds_;
  TDigestSet kindSet_{};
  std::atomic<uint64_t> fed_ = 0;
  std::atomic<uint64_t> total_ = 0;
  std::atomic<uint64_t> done_ = 0;
  TDigestAhead ahead_;
  std::deque<TPending> pending_;
  bool ok_ = true;
};

}  // namespace

void SumSay(TSumTerminal& Terminal, std::wstring_view Text) {
  Terminal.Err(std::wstring(kSumProgram) + L": " + std::wstring(Text) + L"\n");
}

int RunSumHash(const TSumContext& Context) {
  THashRun run(Context);
  return run.Run();
}

}  // namespace korvane
