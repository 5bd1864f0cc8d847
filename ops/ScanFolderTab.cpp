#include "ops/ScanFolderTab.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "engine/ChecksumLines.h"
#include "engine/ScanChecksumFile.h"
#include "ops/FileHelpers.h"
#include "ops/Messages.h"
#include "ops/ReportExport.h"
#include "ops/ReportTexts.h"
#include "ops/TabParts.h"
#include "ops/UserNumberFormat.h"
#include "ops/WorkerRun.h"
#include "settings/ErrorBox.h"
#include "settings/LanguageVar.h"
#include "settings/ProcessState.h"
#include "settings/uFrmOutputFormat.h"
#include "ui/Application.h"
#include "ui/FolderPicker.h"

namespace korvane {

using ui::Bounds;

namespace {

// How long a scan that is stopped as the tab goes is waited for: a stop
// takes effect within one view of the file under way.
constexpr DWORD kHaltWaitMs = 10000;

// The size whose text the Filters dialog shows as the example of %WSIZE%.
constexpr int64_t kSizeExampleBytes = 35974;

// The least time between the starts of two appends to the output area while
// lines keep coming. Each append costs more as the area fills; without a pause the
// lines' messages, which come before painting and timers, would keep the
// window from being repainted until the scan ends.
constexpr UINT kAppendEveryMs = 50;

// What one append may cost. Under Wine the edit control takes about 50 us
// for each line added and, once it holds 200,000 lines, some 25 ms for any
// append and as much again for the painting after it (it walks its lines
// from the first): a batch is held to this, so that the window answers
// between two appends well within 100 ms.
constexpr double kAppendBudgetMs = 60.0;
constexpr size_t kFewestBatchLines = 100;
constexpr size_t kMostBatchLines = 20000;

// The settings of a window made without the Filters dialog: the defaults.
std::shared_ptr<const TScanSettingsSnapshot> DefaultScanSettings() {
  static const auto defaults = std::make_shared<const TScanSettingsSnapshot>();
  return defaults;
}

}  // namespace

TScanFolderTab::TScanFolderTab(ui::Form& form, ui::TabSheet& page)
    : Label10(page, L"Label10", 24, 24, L"Select f&older to scan:"),
      edFolder(page, L"edFolder", Bounds(24, 47, 440, 23)),
      Button10(page, L"Button10", Bounds(470, 46, 29, 25), L"..."),
      Label11(page, L"Label11", 520, 24, L"File &mask:"),
      edFileMask(page, L"edFileMask", Bounds(520, 47, 169, 23)),
      Memo1(page, L"Memo1", Bounds(24, 84, 665, 214)),
      Button8(page, L"Button8", Bounds(24, 310, 140, 25), L"S&can"),
      Button14(page, L"Button14", Bounds(171, 310, 140, 25), L"S&top"),
      Button11(page, L"Button11", Bounds(402, 310, 140, 25), L"F&ilters"),
      Button12(page, L"Button12", Bounds(549, 310, 140, 25), L"&Export"),
      form_(form),
      linesTimer_(form, kAppendEveryMs, false) {
  edFileMask.SetText(L"*.pdf");
  Memo1.SetFont(ui::FontSpec{L"Courier New", 12});
  Button8.SetFont(Button8.Font().WithBold());
  Button14.SetEnabled(false);
  Label10.SetFocusControl(edFolder);
  Label11.SetFocusControl(edFileMask);
  page.SetDefaultButton(&Button8);
  Button8.OnClick = [this] { Button8Click(); };
  Button14.OnClick = [this] { Button14Click(); };
  Button10.OnClick = [this] { Button10Click(); };
  Button11.OnClick = [this] { Button11Click(); };
  Button12.OnClick = [this] { Button12Click(); };
  linesTimer_.OnTimer = [this] {
    linesTimer_.SetEnabled(false);
    if (running_) TakeLines(running_->RunId, true);
  };
  form_.OnMessage(kScanLinesMessage, [this](WPARAM runId, LPARAM) {
    TakeLines(static_cast<UINT_PTR>(runId));
    return LRESULT{0};
  });
}

TScanFolderTab::~TScanFolderTab() { HaltWorker(); }

void TScanFolderTab::HaltWorker() noexcept {
  if (running_) running_->Stop = true;
  if (worker_) ::WaitForSingleObject(worker_.get(), kHaltWaitMs);
}

void TScanFolderTab::Button8Click() {
  const std::wstring folder(TrimBlanks(edFolder.Text()));
  if (!IsExistingFolder(folder)) {
    ShowErrorBox(SetLanguageVar(L"DIR_NOT_FOUND", L"The folder does not exist."));
    return;
  }
  Memo1.SetText(L"");
  lastFiles_.clear();
  lastRoot_ = folder.empty() || folder.back() == L'\\' ? folder : folder + L'\\';

  auto job = std::make_shared<FolderScanJob>();
  job->Folder = folder;
  job->Mask = edFileMask.Text();
  job->Recursive = FrmOutputFormat != nullptr && FrmOutputFormat->Recursive();
  job->Settings =
      FrmOutputFormat != nullptr ? FrmOutputFormat->ScanSettings() : DefaultScanSettings();
  job->Window = form_.Handle();
  job->LinesMessage = kScanLinesMessage;
  job->RunId = ++lastRunId_;
  job->Helpers = FolderScanHelpers();
  // The helpers write %WSIZE% in the unit words of the language in use.
  PublishSizeUnits();
  if (digester_ != nullptr) job->Digest = digester_;

  UniqueHandle thread = StartFolderScanThread(job);
  if (thread) {
    HANDLE copy = nullptr;
    if (::DuplicateHandle(::GetCurrentProcess(), thread.get(), ::GetCurrentProcess(), &copy,
                          SYNCHRONIZE, FALSE, 0)) {
      worker_.reset(copy);
    }
    running_ = job;
  }
  TWorkerRun run({{&Button8},
                  [this] {
                    Button14.SetEnabled(true);
                    Button8.SetCaption(SetLanguageVar(L"WAIT", L"Wait..."));
                  },
                  [this] {
                    Button14.SetEnabled(false);
                    Button8.SetCaption(SetLanguageVar(L"Button8.Caption", L"S&can"));
                  }});
  const TRunOutcome outcome = run.Run(std::move(thread));
  if (outcome == TRunOutcome::Ended) {
    // Every line the worker made is in place before the summary.
    AppendTheRest();
    linesTimer_.SetEnabled(false);
    lastFiles_ = std::move(job->Files);
    running_.reset();
    worker_.reset();
  } else if (outcome == TRunOutcome::Abandoned) {
    // The window is closing: the worker is stopped as by Stop.
    linesTimer_.SetEnabled(false);
    job->Stop = true;
  }
  waiting_.clear();
  run.Restore();
  WriteSummary();
}

void TScanFolderTab::TakeLines(UINT_PTR runId, bool now) {
  if (!running_ || running_->RunId != runId) return;
  for (std::wstring& line : running_->Lines.TakeAll()) waiting_.push_back(std::move(line));
  if (waiting_.empty()) return;
  if (!now && ::GetTickCount64() - lastAppend_ < kAppendEveryMs) {
    // The worker posts again only for a line put into an empty queue: the
    // timer takes these lines.
    ArmLinesTimer();
    return;
  }
  AppendBatch();
}

void TScanFolderTab::ArmLinesTimer() {
  if (linesTimer_.Enabled()) return;
  const ULONGLONG since = ::GetTickCount64() - lastAppend_;
  linesTimer_.SetInterval(since >= kAppendEveryMs ? 1 : static_cast<UINT>(kAppendEveryMs - since));
  linesTimer_.SetEnabled(true);
}

void TScanFolderTab::AppendBatch() {
  const size_t count = std::min(waiting_.size(), batchLines_);
  std::vector<std::wstring> batch;
  batch.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    batch.push_back(std::move(waiting_.front()));
    waiting_.pop_front();
  }
  // The next batch may come kAppendEveryMs after this one began: painting
  // and the timer come after the window's other messages.
  lastAppend_ = ::GetTickCount64();
  const auto start = std::chrono::steady_clock::now();
  Memo1.AddLines(batch);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // A batch that took its whole share of the budget sets the next one's
  // size by its own cost per line; a cheaper one lets the next grow.
  if (count == batchLines_ || ms > kAppendBudgetMs) {
    const double fitted = static_cast<double>(count) * kAppendBudgetMs / std::max(ms, 1.0);
    batchLines_ = std::clamp(static_cast<size_t>(fitted), kFewestBatchLines, kMostBatchLines);
  }
  if (!waiting_.empty()) ArmLinesTimer();
}

void TScanFolderTab::AppendTheRest() {
  for (;;) {
    if (running_) {
      for (std::wstring& line : running_->Lines.TakeAll()) waiting_.push_back(std::move(line));
    }
    if (waiting_.empty() || AppClosing) return;
    AppendBatch();
    // Painting, input and the messages of other threads between two
    // batches.
    ui::Application::ProcessMessages();
  }
}

void TScanFolderTab::WriteSummary() {
  const int count = Memo1.LineCount();
  std::vector<std::wstring> summary;
  if (::GetWindowTextLengthW(Memo1.Handle()) > 0) summary.emplace_back();
  summary.push_back(std::to_wstring(count) + L" " + SetLanguageVar(L"FILES", L"Files") + L".");
  Memo1.AddLines(summary);
}

void TScanFolderTab::Button14Click() {
  if (running_) running_->Stop = true;
}

void TScanFolderTab::Button10Click() {
  std::wstring folder;
  if (ui::SelectFolderDialog(folder, SetLanguageVar(L"SELECT_FOLDER", L"Select folder"))) {
    edFolder.SetText(folder);
  }
}

void TScanFolderTab::Button11Click() {
  if (FrmOutputFormat == nullptr) return;
  // The example of %WSIZE% as a scan writes it: the user's separators and
  // the language's unit words.
  FrmOutputFormat->Edit18.SetText(
      FormatFileSize(kSizeExampleBytes, UserNumberSeparators(), LanguageSizeUnits()));
  FrmOutputFormat->ShowOver(form_.Handle());
}

void TScanFolderTab::Button12Click() {
  const std::wstring text = Memo1.Text();
  if (IsBlankText(text)) {
    ShowErrorBox(SetLanguageVar(L"TEXTAREA_EMPTY", L"Textarea is empty."));
    return;
  }
  // Beside the report, a checksum file of each kind the last scan computed.
  std::vector<TExportType> sums;
  const TDigestSet kinds = ScanKinds(lastFiles_);
  for (size_t k = 0; k < kDigestKinds; ++k) {
    if (!kinds[k]) continue;
    const TDigestKind kind = DigestKindAt(k);
    const std::wstring extension(ChecksumFileExtension(kind).substr(1));
    std::wstring description = SetLanguageVar(L"CHECKSUMS_FILE_TYPE", L"%KIND% checksums");
    if (const size_t at = description.find(L"%KIND%"); at != std::wstring::npos) {
      description.replace(at, 6, DigestKindTitle(kind));
    }
    description += L" (*." + extension + L")";
    sums.push_back({std::move(description), extension,
                    [this, kind](const std::wstring& path) {
                      // Each name leads to its file from where the list is saved.
                      return ScanChecksumFileIn(path.substr(0, path.find_last_of(L"\\/") + 1),
                                                lastFiles_, kind);
                    },
                    [this, kind](const std::wstring& path) { SayLeftOut(path, kind); }});
  }
  // The dialog starts where the report's always did (its type stays the
  // default); a checksum file saved anywhere lists names that lead from there.
  ExportReport(kFolderReportName, text, sums);
}

void TScanFolderTab::SayLeftOut(const std::wstring& path, TDigestKind kind) const {
  const std::vector<std::wstring> left = ScanLeftOut(lastRoot_, lastFiles_, kind);
  if (left.empty()) return;
  constexpr size_t kNamesShown = 3;
  ShowErrorBox(FillIn(
      SetLanguageVar(L"CHECKSUMS_LEFT_OUT",
                     L"%s files could not be read and were left out of %s: %s"),
      {std::to_wstring(left.size()), path,
       NameSample(left, kNamesShown, SetLanguageVar(L"CHECKSUMS_LEFT_OUT_MORE", L"and %s more"))}));
}

bool TScanFolderTab::AcceptDrop(const std::wstring& path) {
  return TakeDrop(Button8, IsExistingFolder(path), path, edFolder);
}

}  // namespace korvane
