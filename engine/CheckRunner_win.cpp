#include <algorithm>
#include <deque>
#include <exception>
#include <unordered_map>
#include <utility>

#include "engine/CheckRunner.h"
#include "engine/DigestAhead.h"
#include "engine/ListedName.h"
#include "hash/FileDigest.h"
#include "win32/LongPath.h"
#include "win32/StringConv.h"
#include "win32/ThreadHandOff.h"

namespace korvane {

namespace {

// The digest a FAILED file has, handed back beside its outcome; none for
// every other result, so that only the files that differ carry one.
std::optional<TDigest> FailedDigest(TCheckResult judged, const TDigestResult& result,
                                    TDigestKind kind) {
  if (judged != TCheckResult::FAILED) return std::nullopt;
  return result.Digests[DigestKindIndex(kind)];
}

// How long the runner's owner waits for the thread as it goes: a stop takes
// effect within one view of each file under way.
constexpr DWORD kHaltWaitMs = 10000;
// Items taken from the reader at a time.
constexpr size_t kReadBatch = 256;

std::atomic<TFileDigester> gTestDigester = nullptr;

std::wstring FolderOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// An entry read and not yet given its outcome.
struct TPending {
  size_t Row = 0;
  TDigest Expected;
  TNotChecked Reason = TNotChecked::None;
  std::wstring Path;  // the form to open
};

// Sets the pool's stop as the check's body is left in any way, before the
// pool waits for its helpers.
class THaltOnLeave {
 public:
  explicit THaltOnLeave(std::atomic<bool>& halt) : halt_(halt) {}
  ~THaltOnLeave() { halt_ = true; }
  THaltOnLeave(const THaltOnLeave&) = delete;
  THaltOnLeave& operator=(const THaltOnLeave&) = delete;

 private:
  std::atomic<bool>& halt_;
};

}  // namespace

struct TCheckRunner::TState {
  TState(std::function<void()> wake) : Queue(std::move(wake)) {}

  bool List = true;
  TCheckListJob ListJob;
  TCheckOneJob OneJob;
  TCheckOptions Options;
  TResultQueue<TCheckNews> Queue;
  std::atomic<bool> StopAsked = false;
  // The pool's stop: asked by Stop(), or set as a failure leaves the body.
  std::atomic<bool> Halt = false;
  std::atomic<uint64_t> Fed = 0;
  TDigestSizes Sizes;
  std::atomic<size_t> Entries = 0;
  std::atomic<size_t> Checked = 0;
  std::atomic<size_t> Unopened = 0;  // checked without a size: never opened
  std::atomic<TCheckEnd> End = TCheckEnd::NotStarted;
  std::wstring Failure;  // written before the queue is finished

  TFileDigester Digester() const {
    return Options.Digest != nullptr ? Options.Digest : gTestDigester.load();
  }

  void Give(TCheckOutcome outcome, bool opened) {
    if (!opened) ++Unopened;
    Queue.Push(outcome);
    ++Checked;
  }

  TCheckEnd RunList();
  TCheckEnd RunOne();
};

namespace {

struct TRunStart {
  std::shared_ptr<TCheckRunner::TState> State;
};

DWORD RunBody(TRunStart& start) noexcept {
  TCheckRunner::TState& state = *start.State;
  TCheckEnd end = TCheckEnd::Failed;
  try {
    end = state.List ? state.RunList() : state.RunOne();
  } catch (const std::exception& failure) {
    try {
      state.Failure = Utf8ToWide(failure.what());
    } catch (...) {
    }
  } catch (...) {
  }
  state.End = end;
  state.Queue.Finish();
  return 0;
}

}  // namespace

// The folders whose volume the check keeps in mind at once.
constexpr size_t kMostJudgedFolders = 4096;

TCheckEnd TCheckRunner::TState::RunList() {
  const TCheckListOpener open = Options.OpenList != nullptr ? Options.OpenList : &OpenCheckList;
  TCheckListOpen opened = open(ListJob.ListPath, ListJob.Kind);
  if (!opened.List) {
    return IsMissingError(opened.Error) ? TCheckEnd::ListMissing : TCheckEnd::ListUnreadable;
  }
  TCheckList& list = *opened.List;
  const std::wstring folder = FolderOf(ListJob.ListPath);
  TDigestAhead ahead(Options.Helpers, Digester(), Halt, &Fed, &Sizes);
  const THaltOnLeave halting(Halt);

  std::deque<TPending> pending;
  size_t handed = 0;  // the first entries of `pending` handed on (or judged not to be)
  size_t rows = 0;
  bool listDone = false;
  std::vector<TChecksumItem> items;

  // The volume a path lies on is asked of the system once per folder: the
  // asking walks the path and costs more than opening a small file.
  std::unordered_map<std::wstring, TNotChecked> judgedFolders;
  const auto judgeResolved = [&](const std::wstring& path) {
    std::wstring folderOfPath = path.substr(0, path.find_last_of(L"\\/") + 1);
    if (const auto known = judgedFolders.find(folderOfPath); known != judgedFolders.end()) {
      return known->second;
    }
    const TNotChecked judged = JudgeResolvedPath(path, ListJob.ListPath);
    if (judgedFolders.size() >= kMostJudgedFolders) judgedFolders.clear();
    judgedFolders.emplace(std::move(folderOfPath), judged);
    return judged;
  };
  const auto allowed = [this](TNotChecked reason) {
    const bool network = reason == TNotChecked::Network || reason == TNotChecked::OtherVolume;
    return network && ListJob.OpenNetworkNames ? TNotChecked::None : reason;
  };
  const auto readSome = [&] {
    items.clear();
    if (!list.Next(items, kReadBatch)) {
      listDone = true;
      return;
    }
    for (TChecksumItem& item : items) {
      TCheckRow row;
      const std::optional<TDigest> expected = item.Line.Kind == TChecksumLineKind::Entry
                                                  ? DigestFromHex(item.Line.Digest, item.Line.Hex)
                                                  : std::nullopt;
      if (!expected) {
        row.Text = std::move(item.Text);
        row.Bad = true;
        Queue.Push(std::move(row));
        ++rows;
        continue;
      }
      TPending entry{rows, *expected, allowed(JudgeListedName(item.Line.Name)), {}};
      if (entry.Reason == TNotChecked::None) {
        const std::wstring path = ResolveListedName(folder, item.Line.Name, &row.LeavesFolder);
        entry.Reason = allowed(judgeResolved(path));
        if (entry.Reason == TNotChecked::None) entry.Path = PathForFileApi(path);
      }
      row.Text = std::move(item.Line.Name);
      row.Kind = item.Line.Digest;
      row.NotChecked = entry.Reason;
      Queue.Push(std::move(row));
      pending.push_back(std::move(entry));
      ++rows;
      ++Entries;
    }
  };

  while (!Halt) {
    if (!listDone && pending.size() < kCheckReadAhead) readSome();
    while (handed < pending.size() && !ahead.Full() && !Halt) {
      const TPending& entry = pending[handed++];
      if (entry.Reason != TNotChecked::None) continue;
      ahead.Hand({entry.Path, OnlyDigestKind(entry.Expected.Kind), std::nullopt});
    }
    // The outcomes in the list's order, waiting for the oldest file only when
    // there is nothing to read or hand on meanwhile.
    while (handed > 0 && !Halt) {
      const TPending& entry = pending.front();
      TCheckOutcome outcome{entry.Row, TCheckResult::NOT_CHECKED, entry.Reason, {}, {}};
      bool opened = false;
      if (entry.Reason == TNotChecked::None) {
        const bool canRead = !listDone && pending.size() < kCheckReadAhead;
        const bool canHand = handed < pending.size() && !ahead.Full();
        if (!ahead.OldestDone() && (canRead || canHand)) break;
        const TDigestResult result = ahead.TakeOldest();
        // A file cut short by the stop has no outcome.
        if (Halt || result.End == FileDigestEnd::Stopped) break;
        outcome.Result = JudgeDigestResult(result, entry.Expected);
        outcome.Actual = FailedDigest(outcome.Result, result, entry.Expected.Kind);
        if (outcome.Actual) outcome.Expected = entry.Expected;
        if (result.NotAFile) outcome.Reason = TNotChecked::NotAFile;
        opened = result.Opened();
      }
      Give(outcome, opened);
      pending.pop_front();
      --handed;
    }
    if (listDone && pending.empty()) break;
  }
  if (StopAsked) return TCheckEnd::Stopped;
  if (list.ReadFailed()) return TCheckEnd::ListUnreadable;
  if (Entries == 0) return TCheckEnd::NoEntries;
  return TCheckEnd::Complete;
}

TCheckEnd TCheckRunner::TState::RunOne() {
  Entries = 1;
  FileReadBuffer buffer;
  const TDigestRequest request{OneJob.Path, OnlyDigestKind(OneJob.Expected.Kind), std::nullopt};
  const TDigestLoan loan{&buffer, nullptr, &Fed, &Sizes};
  const TFileDigester digest = Digester();
  const TDigestResult result =
      digest != nullptr ? digest(request, Halt, loan) : DigestRequested(request, Halt, loan);
  if (StopAsked || result.End == FileDigestEnd::Stopped) return TCheckEnd::Stopped;
  const TCheckResult judged = JudgeDigestResult(result, OneJob.Expected);
  TCheckOutcome outcome{0, judged, result.NotAFile ? TNotChecked::NotAFile : TNotChecked::None,
                        FailedDigest(judged, result, OneJob.Expected.Kind), std::nullopt};
  if (outcome.Actual) outcome.Expected = OneJob.Expected;
  Give(outcome, result.Opened());
  return TCheckEnd::Complete;
}

TCheckRunner::TCheckRunner(TCheckListJob Job, TCheckOptions Options, std::function<void()> Wake)
    : state_(std::make_shared<TState>(std::move(Wake))) {
  state_->List = true;
  state_->ListJob = std::move(Job);
  state_->Options = Options;
}

TCheckRunner::TCheckRunner(TCheckOneJob Job, TCheckOptions Options, std::function<void()> Wake)
    : state_(std::make_shared<TState>(std::move(Wake))) {
  state_->List = false;
  state_->OneJob = std::move(Job);
  state_->Options = Options;
}

TCheckRunner::~TCheckRunner() {
  Stop();
  if (thread_) Wait(kHaltWaitMs);
}

bool TCheckRunner::Start() {
  if (thread_) return true;
  thread_ = StartOwningThread<TRunStart, &RunBody>(std::make_unique<TRunStart>(TRunStart{state_}));
  return static_cast<bool>(thread_);
}

void TCheckRunner::Stop() {
  state_->StopAsked = true;
  state_->Halt = true;
}

bool TCheckRunner::Wait(DWORD Ms) {
  return !thread_ || ::WaitForSingleObject(thread_.get(), Ms) == WAIT_OBJECT_0;
}

std::vector<TCheckNews> TCheckRunner::TakeAll() { return state_->Queue.TakeAll(); }

bool TCheckRunner::Finished() const { return state_->Queue.Finished(); }

TCheckEnd TCheckRunner::End() const { return thread_ ? state_->End.load() : TCheckEnd::NotStarted; }

std::wstring TCheckRunner::FailureText() const {
  return Finished() ? state_->Failure : std::wstring();
}

size_t TCheckRunner::Entries() const { return state_->Entries; }

size_t TCheckRunner::Checked() const { return state_->Checked; }

uint64_t TCheckRunner::BytesRead() const { return state_->Fed.load(); }

uint64_t TCheckRunner::BytesExpected() const {
  const TState& s = *state_;
  const uint64_t entries = s.Entries;
  const uint64_t files = s.Sizes.Files;
  const uint64_t bytes = s.Sizes.Bytes;
  if (entries == 0 || files == 0 || bytes == 0) return 0;
  // The files not yet opened are taken to be as large as those opened so far.
  const uint64_t known = files + s.Unopened;
  return bytes + (entries > known ? bytes / files * (entries - known) : 0);
}

int TCheckRunner::Percent() const {
  const TState& s = *state_;
  if (Finished() && s.End == TCheckEnd::Complete) return 100;
  const uint64_t entries = s.Entries;
  if (entries == 0) return 0;
  const uint64_t total = BytesExpected();
  if (total == 0) return static_cast<int>(std::min<uint64_t>(99, s.Checked * 100 / entries));
  return static_cast<int>(std::min<uint64_t>(99, s.Fed.load() * 100 / total));
}

void SetCheckDigesterForTests(TFileDigester Digest) { gTestDigester = Digest; }

}  // namespace korvane
