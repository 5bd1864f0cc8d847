#include "ops/CheckSumsForm.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/PastedDigest.h"
#include "ops/AnswerLabel.h"
#include "ops/ClipboardText.h"
#include "ops/CsvText.h"
#include "ops/FileHelpers.h"
#include "ops/FolderScanThread.h"
#include "ops/Messages.h"
#include "ops/ReportExport.h"
#include "ops/ReportTexts.h"
#include "settings/CreationSteps.h"
#include "settings/ErrorBox.h"
#include "settings/LanguageVar.h"
#include "settings/uFrmSettings.h"
#include "ui/Palette.h"
#include "ui/SaveDialog.h"
#include "win32/FileViews.h"
#include "win32/LongPath.h"
#include "win32/ScopeExit.h"

namespace korvane {

using ui::Bounds;

namespace {

constexpr int kClientWidth = 640;
constexpr int kClientHeight = 523;
const ui::FontSpec kDialogFont{L"Verdana", 11};
// Where the checksum file's part of the window begins: drops below it go to
// the checksum-file field.
constexpr int kListPartTop = 148;
// How long a check that is stopped as the window goes is waited for: a stop
// takes effect within one view of each file under way.
constexpr DWORD kHaltWaitMs = 10000;
// The runner's news is taken at most this often (the timer), and at once
// when the runner wakes the window after a pause.
constexpr UINT kTakeEveryMs = 60;
constexpr ULONGLONG kLeastTakeGapMs = 50;

// The user's choice kept under the choices' key.
constexpr wchar_t kListFolderValue[] = L"CheckSumsListFolder";
constexpr wchar_t kLeftValue[] = L"CheckSumsLeft";
constexpr wchar_t kTopValue[] = L"CheckSumsTop";

std::wstring Lookup(const wchar_t* key, const wchar_t* english) {
  return SetLanguageVar(key, english);
}

}  // namespace

TFrmCheckSums::TFrmCheckSums(TSettingsLocation choices)
    : Form(L"FrmCheckSums", ui::kDialogStyle, kDialogFont),
      Label1(*this, L"Label1", 12, 12, L"&File to check:"),
      edFile(*this, L"edFile", Bounds(12, 30, 492, 23)),
      Button1(*this, L"Button1", Bounds(512, 29, 116, 25), L"&Browse..."),
      Label2(*this, L"Label2", 12, 62,
             L"Expected &digest (MD5, SHA-1, SHA-256, SHA-384 or SHA-512):"),
      edDigest(*this, L"edDigest", Bounds(12, 80, 492, 23)),
      Button2(*this, L"Button2", Bounds(512, 79, 116, 25), L"&Paste"),
      Button3(*this, L"Button3", Bounds(12, 112, 140, 25), L"C&heck file"),
      lblAnswer(*this, L"lblAnswer", 164, 118, L""),
      lblFromClipboard(*this, L"lblFromClipboard", 164, 118, L"Digest taken from the clipboard"),
      Bevel1(*this, L"Bevel1", Bounds(12, kListPartTop, 616, 2)),
      Label3(*this, L"Label3", 12, 160,
             L"&Checksum file (.md5, .sha1, .sha256, .sha384, .sha512, SUMS):"),
      edList(*this, L"edList", Bounds(12, 178, 492, 23)),
      Button4(*this, L"Button4", Bounds(512, 177, 116, 25), L"Bro&wse..."),
      Button5(*this, L"Button5", Bounds(12, 210, 140, 25), L"Check &list"),
      Button6(*this, L"Button6", Bounds(160, 210, 116, 25), L"&Stop"),
      cbNetwork(*this, L"cbNetwork", Bounds(288, 214, 340, 17),
                L"Also check names on &network drives", false),
      lvResults(*this, L"lvResults", Bounds(12, 244, 616, 170)),
      lblSummary(*this, L"lblSummary", 12, 422, L""),
      lblProgress(*this, L"lblProgress", Bounds(12, 440, 616, 17), L""),
      Gauge1(*this, L"Gauge1", Bounds(12, 458, 616, 18)),
      cbProblems(*this, L"cbProblems", Bounds(12, 490, 228, 17), L"Show only p&roblems", false),
      Button7(*this, L"Button7", Bounds(248, 486, 120, 25), L"E&xport"),
      Button8(*this, L"Button8", Bounds(378, 486, 120, 25), L"C&opy"),
      Button9(*this, L"Button9", Bounds(508, 486, 120, 25), L"Clos&e"),
      choices_(std::move(choices)),
      takeTimer_(*this, kTakeEveryMs, false) {
  SetCaption(L"Check checksums");
  SetClientSize(kClientWidth, kClientHeight);
  // On a screen too low for the whole window the list gives up rows, so that
  // the summary, the gauge and the buttons below it stay in sight.
  SetHeightGiver(lvResults);
  // The labels' access keys put the focus into the fields they name.
  Label1.SetFocusControl(edFile);
  Label2.SetFocusControl(edDigest);
  Label3.SetFocusControl(edList);
  lblAnswer.SetFont(lblAnswer.Font().WithBold());
  lblAnswer.SetVisible(false);
  lblFromClipboard.SetVisible(false);
  Button6.SetEnabled(false);
  lvResults.AddColumn(Lookup(L"CHECK_COLUMN_NAME", L"Name"), 400);
  lvResults.AddColumn(Lookup(L"CHECK_COLUMN_KIND", L"Kind"), 80);
  lvResults.AddColumn(Lookup(L"CHECK_COLUMN_RESULT", L"Result"), 112);
  lvResults.AddColumn(Lookup(L"CHECK_COLUMN_ACTUAL", L"Actual"), 420);
  lvResults.OnCellText = [this](int row, int column, std::wstring& text) {
    if (row >= 0) text = RowText(ShownRow(static_cast<size_t>(row)), column);
  };
  lvResults.OnCellColor = [this](int row, int column) -> std::optional<COLORREF> {
    if (row < 0 || column != 2) return std::nullopt;
    return ResultColor(ShownRow(static_cast<size_t>(row)));
  };
  cbProblems.OnClick = [this] { ShowRowCount(); };
  // Enter checks the part the focus is in: the file against its digest, or
  // the checksum file's list.
  SetDefaultButton(&Button3);
  SetDefaultButtonFor(edList, &Button5);

  edFile.OnChange = [this] { SingleFieldChanged(); };
  edDigest.OnChange = [this] {
    lblFromClipboard.SetVisible(false);
    SingleFieldChanged();
  };
  edList.OnChange = [this] { ClearList(); };
  Button1.OnClick = [this] { Button1Click(); };
  Button2.OnClick = [this] { Button2Click(); };
  Button3.OnClick = [this] { Button3Click(); };
  Button4.OnClick = [this] { Button4Click(); };
  Button5.OnClick = [this] { Button5Click(); };
  Button6.OnClick = [this] { Button6Click(); };
  Button7.OnClick = [this] { Button7Click(); };
  Button8.OnClick = [this] { Button8Click(); };
  Button9.OnClick = [this] { Close(); };
  takeTimer_.OnTimer = [this] {
    if (runner_) Take();
  };
  OnClose = [this] { Halt(); };
  OnMessage(kCheckResultsMessage, [this](WPARAM runId, LPARAM) {
    // The timer takes the batches while they come; a wake-up after a pause
    // takes its batch at once, and the last one ends the check.
    if (runner_ && static_cast<UINT_PTR>(runId) == lastRunId_ &&
        (runner_->Finished() || ::GetTickCount64() - lastTake_ >= kLeastTakeGapMs)) {
      Take();
    }
    return LRESULT{0};
  });
  OnMessage(WM_DROPFILES, [this](WPARAM wParam, LPARAM) {
    AcceptDroppedFiles(reinterpret_cast<HDROP>(wParam));
    return LRESULT{0};
  });
  ::DragAcceptFiles(Handle(), TRUE);
  // The window's own texts in the current language.
  if (FrmSettings != nullptr) FrmSettings->SetLanguage();
}

TFrmCheckSums::~TFrmCheckSums() { Halt(); }

void TFrmCheckSums::ShowOver(HWND) {
  TakeDigestFromClipboard();
  ShowModal();
  StorePosition();
}

void TFrmCheckSums::PlaceForModal(HWND owner) {
  if (choices_.Path.empty() || !RegValueExists(choices_.Root, choices_.Path, kLeftValue) ||
      !RegValueExists(choices_.Root, choices_.Path, kTopValue)) {
    CenterOver(owner);
    return;
  }
  // A place on a screen no longer there gives way to the nearest screen.
  MoveInside(RegReadInteger(choices_.Root, choices_.Path, kLeftValue),
             RegReadInteger(choices_.Root, choices_.Path, kTopValue));
}

void TFrmCheckSums::StorePosition() {
  RECT window{};
  if (choices_.Path.empty() || !::GetWindowRect(Handle(), &window)) return;
  RunShowingRegistryError(Handle(), [&] {
    RegWriteInteger(choices_.Root, choices_.Path, kLeftValue, window.left);
    RegWriteInteger(choices_.Root, choices_.Path, kTopValue, window.top);
  });
}

bool TFrmCheckSums::TakeDigestFromClipboard() {
  if (!edDigest.Text().empty()) return false;
  const auto text = ReadClipboardText(Handle());
  if (!text) return false;
  const std::wstring path = ChosenPath();
  const TPastedDigest pasted =
      UnderstandPastedDigest(*text, std::wstring_view(path).substr(path.find_last_of(L"\\/") + 1));
  if (pasted.Outcome != TPastedOutcome::Digest) return false;
  edDigest.SetText(*text);
  lblFromClipboard.SetVisible(!lblAnswer.Visible());
  return true;
}

void TFrmCheckSums::SingleFieldChanged() {
  lblAnswer.SetVisible(false);
  if (runner_ && mode_ == TMode::Single) Halt();
}

void TFrmCheckSums::ClearList() {
  if (runner_ && mode_ == TMode::List) Halt();
  rows_.Clear();
  ShowRowCount();
  unfinished_ = false;
  endNote_.clear();
  underWay_ = 0;
  lblSummary.SetCaption(L"");
  lblProgress.SetCaption(L"");
  if (!runner_) Gauge1.SetProgress(0);
}

std::wstring TFrmCheckSums::ChosenPath() const { return UnderstandPastedPath(edFile.Text()); }

void TFrmCheckSums::Halt() noexcept {
  if (!runner_) return;
  runner_->Stop();
  runner_->Wait(kHaltWaitMs);
  runner_.reset();
  takeTimer_.SetEnabled(false);
  if (Handle() != nullptr) SetRunning(false);
}

void TFrmCheckSums::SetRunning(bool running) {
  for (ui::Window* control :
       {static_cast<ui::Window*>(&Button1), static_cast<ui::Window*>(&Button3),
        static_cast<ui::Window*>(&Button4), static_cast<ui::Window*>(&Button5),
        static_cast<ui::Window*>(&cbNetwork), static_cast<ui::Window*>(&Button7),
        static_cast<ui::Window*>(&Button8)}) {
    control->SetEnabled(!running);
  }
  Button6.SetEnabled(running);
}

void TFrmCheckSums::Button1Click() {
  ui::OpenDialog dialog;
  dialog.Title = Lookup(L"SELECT_FILE", L"Select file...");
  dialog.FileName = edFile.Text();
  if (dialog.Execute()) edFile.SetText(dialog.FileName);
}

void TFrmCheckSums::Button2Click() {
  if (const auto text = ReadClipboardText(Handle())) edDigest.SetText(*text);
}

void TFrmCheckSums::Button3Click() {
  if (Checking()) return;
  // The path as pasted ("Copy as path", a file URL) is shown as the path
  // it names before the check.
  const std::wstring path = ChosenPath();
  if (path != edFile.Text()) edFile.SetText(path);
  const std::wstring_view name = std::wstring_view(path).substr(path.find_last_of(L"\\/") + 1);
  const TPastedDigest pasted = UnderstandPastedDigest(edDigest.Text(), name);
  lblAnswer.SetVisible(false);
  if (pasted.Outcome == TPastedOutcome::OtherNames) {
    std::wstring names;
    for (const std::wstring& other : pasted.Names) names += (names.empty() ? L"" : L", ") + other;
    ShowErrorBox(FillIn(Lookup(L"DIGEST_OTHER_NAMES",
                               L"The pasted lines give digests for other files, not for this "
                               L"one: %s."),
                        {names}));
    return;
  }
  // A digest whose length several kinds share is checked as the first of
  // them: the runner checks one digest per file.
  std::optional<TDigest> digest;
  if (pasted.Outcome == TPastedOutcome::Digest) {
    for (size_t k = 0; k < kDigestKinds && !digest; ++k) {
      if (!pasted.Candidates[k]) continue;
      singleKind_ = static_cast<TDigestKind>(k);
      digest = DigestFromHex(singleKind_, pasted.Hex);
    }
  }
  if (!digest) {
    ShowErrorBox(Lookup(L"DIGEST_WRONG",
                        L"The digest is wrong. Use 32 (MD5), 40 (SHA-1), 64 (SHA-256), 96 "
                        L"(SHA-384) or 128 (SHA-512) hexadecimal digits."));
    return;
  }
  lblFromClipboard.SetVisible(false);
  // The file is opened by the runner alone: a missing one is its answer.
  Begin(TMode::Single, std::make_unique<TCheckRunner>(TCheckOneJob{PathForFileApi(path), *digest},
                                                      Options(), WakeUp()));
}

void TFrmCheckSums::Button4Click() {
  ui::OpenDialog dialog;
  dialog.Title = Lookup(L"SELECT_CHECKSUM_FILE", L"Select checksum file...");
  dialog.Filter = Lookup(L"CHECKSUM_FILES", L"Checksum files") +
                  L"|*.md5;*.sha1;*.sha256;*.sha384;*.sha512;*SUMS;*.txt|*.*|*.*";
  dialog.FileName = edList.Text();
  if (dialog.FileName.empty()) dialog.InitialDir = LastListFolder();
  if (!dialog.Execute()) return;
  edList.SetText(dialog.FileName);
  StoreListFolder(dialog.FileName);
}

std::wstring TFrmCheckSums::LastListFolder() const {
  if (choices_.Path.empty() || !RegValueExists(choices_.Root, choices_.Path, kListFolderValue)) {
    return {};
  }
  return RegReadString(choices_.Root, choices_.Path, kListFolderValue);
}

void TFrmCheckSums::StoreListFolder(const std::wstring& listPath) {
  const size_t slash = listPath.find_last_of(L"\\/");
  if (choices_.Path.empty() || slash == std::wstring::npos) return;
  RunShowingRegistryError(Handle(), [&] {
    RegWriteString(choices_.Root, choices_.Path, kListFolderValue, listPath.substr(0, slash));
  });
}

void TFrmCheckSums::Button5Click() {
  if (Checking()) return;
  ClearList();
  StoreListFolder(edList.Text());
  // The checksum file is opened and read by the runner, off this thread.
  TCheckListJob job{edList.Text(), std::nullopt, cbNetwork.Checked()};
  Begin(TMode::List, std::make_unique<TCheckRunner>(std::move(job), Options(), WakeUp()));
}

std::function<void()> TFrmCheckSums::WakeUp() {
  // One message per batch; the run's number tells a late one of an earlier
  // run from this run's.
  const HWND window = Handle();
  const UINT_PTR runId = ++lastRunId_;
  return [window, runId] { ::PostMessageW(window, kCheckResultsMessage, runId, 0); };
}

TCheckOptions TFrmCheckSums::Options() const {
  TCheckOptions options;
  options.Helpers = FolderScanHelpers();
  return options;
}

void TFrmCheckSums::LookUpCellTexts() {
  for (size_t i = 0; i < std::size(cellTexts_.Results); ++i) {
    cellTexts_.Results[i] = ResultText(static_cast<TCheckResult>(i), TNotChecked::None);
  }
  for (size_t i = 0; i < std::size(cellTexts_.NotChecked); ++i) {
    cellTexts_.NotChecked[i] = ResultText(TCheckResult::NOT_CHECKED, static_cast<TNotChecked>(i));
  }
  cellTexts_.BadLine = Lookup(L"CHECK_BAD_LINE", L"bad line");
  cellTexts_.NotFinished = Lookup(L"CHECK_ROW_NOT_FINISHED", L"could not finish");
}

void TFrmCheckSums::Begin(TMode mode, std::unique_ptr<TCheckRunner> runner) {
  mode_ = mode;
  LookUpCellTexts();
  Gauge1.SetProgress(0);
  ShowSummary();
  if (!runner->Start()) {
    if (mode == TMode::Single) ShowNotRun(lblAnswer);
    if (mode == TMode::List) {
      endNote_ = Lookup(L"CHECK_NOT_RUN", L"The check could not be run.");
      ShowSummary();
    }
    return;
  }
  runner_ = std::move(runner);
  lastTake_ = 0;
  started_ = ::GetTickCount64();
  SetRunning(true);
  takeTimer_.SetEnabled(true);
}

void TFrmCheckSums::Take() {
  // Read before the queue: every piece of news is queued before the runner
  // says it has finished, so none can come after this taking.
  const bool finished = runner_->Finished();
  const std::vector<TCheckNews> news = runner_->TakeAll();
  lastTake_ = ::GetTickCount64();
  const size_t rowsBefore = rows_.Size();
  std::optional<size_t> lastChecked;
  for (const TCheckNews& item : news) {
    if (mode_ == TMode::Single) {
      if (const auto* outcome = std::get_if<TCheckOutcome>(&item)) ShowSingleAnswer(*outcome);
      continue;
    }
    if (const auto row = rows_.Take(item)) lastChecked = row;
  }
  if (mode_ == TMode::List) {
    const size_t problemsBefore = static_cast<size_t>(lvResults.RowCount());
    if (rows_.Size() != rowsBefore ||
        (cbProblems.Checked() && rows_.Problems().size() != problemsBefore)) {
      ShowRowCount();
    } else if (lastChecked) {
      lvResults.Redraw();
    }
    if (lastChecked && !cbProblems.Checked()) lvResults.ShowRow(static_cast<int>(*lastChecked));
    if (lastChecked && cbProblems.Checked() && !rows_.Problems().empty()) {
      lvResults.ShowRow(static_cast<int>(rows_.Problems().size() - 1));
    }
    ShowSummary();
    ShowProgress();
  }
  Gauge1.SetProgress(runner_->Percent());
  if (finished) Finish();
}

void TFrmCheckSums::ShowSingleAnswer(const TCheckOutcome& outcome) {
  lblFromClipboard.SetVisible(false);
  const std::wstring kind(DigestKindTitle(singleKind_));
  switch (outcome.Result) {
    case TCheckResult::OK:
      ShowAnswer(lblAnswer, ui::Role::AnswerMatch,
                 kind + L": " + Lookup(L"CHECK_MATCH", L"the checksums match"));
      return;
    case TCheckResult::FAILED:
      ShowAnswer(lblAnswer, ui::Role::AnswerNoMatch,
                 kind + L": " + Lookup(L"CHECK_NO_MATCH", L"the checksums do not match"));
      return;
    case TCheckResult::MISSING:
      ShowAnswer(lblAnswer, ui::Role::AnswerNoMatch,
                 Lookup(L"FILE_NOT_EXIST", L"The file does not exist."));
      return;
    case TCheckResult::UNREADABLE:
    case TCheckResult::NOT_CHECKED:
      ShowAnswer(lblAnswer, ui::Role::AnswerNoMatch,
                 Lookup(L"FILE_UNREADABLE", L"The file cannot be read."));
      return;
  }
}

void TFrmCheckSums::Finish() {
  const TCheckEnd end = runner_->End();
  const std::wstring failure = runner_->FailureText();
  runner_->Wait(kHaltWaitMs);
  runner_.reset();
  takeTimer_.SetEnabled(false);
  SetRunning(false);
  const std::wstring notFinished = Lookup(L"CHECK_NOT_FINISHED", L"The check could not finish");
  switch (end) {
    case TCheckEnd::Complete:
      Gauge1.SetProgress(100);
      break;
    case TCheckEnd::Stopped:
      endNote_ = Lookup(L"CHECK_STOPPED", L"Stopped");
      break;
    case TCheckEnd::NoEntries:
      endNote_ = Lookup(L"CHECK_NO_LINES", L"no properly formatted checksum lines found");
      break;
    case TCheckEnd::ListMissing:
      // The box says it all: no summary of a list that was not read.
      lblSummary.SetCaption(L"");
      ShowErrorBox(Lookup(L"FILE_NOT_EXIST", L"The file does not exist."));
      return;
    case TCheckEnd::ListUnreadable:
      if (rows_.Size() == 0) {
        lblSummary.SetCaption(L"");
        ShowErrorBox(Lookup(L"FILE_UNREADABLE", L"The file cannot be read."));
        return;
      }
      endNote_ = Lookup(L"FILE_UNREADABLE", L"The file cannot be read.");
      break;
    case TCheckEnd::Failed:
    case TCheckEnd::NotStarted:
      if (mode_ == TMode::Single) {
        ShowAnswer(lblAnswer, ui::Role::AnswerNoMatch, notFinished);
        break;
      }
      endNote_ = failure.empty() ? notFinished : notFinished + L": " + failure;
      unfinished_ = true;
      lvResults.Redraw();
      break;
  }
  if (mode_ == TMode::List) {
    ShowSummary();
    ShowProgress();
  }
}

void TFrmCheckSums::ShowProgress() {
  if (mode_ != TMode::List) return;
  const TCheckCounts& counts = rows_.Counts();
  std::wstring text =
      FillIn(Lookup(L"CHECK_PROGRESS_FILES", L"%s of %s files"),
             {std::to_wstring(counts.Checked()), std::to_wstring(rows_.Size() - counts.Bad)});
  if (!runner_) {
    lblProgress.SetCaption(text);
    return;
  }
  const double seconds = static_cast<double>(::GetTickCount64() - started_) / 1000.0;
  const uint64_t read = runner_->BytesRead();
  const uint64_t expected = runner_->BytesExpected();
  if (seconds > 0 && read > 0) {
    const double perSecond = static_cast<double>(read) / seconds;
    wchar_t rate[32] = {};
    std::swprintf(rate, std::size(rate), L"%.1f", perSecond / (1024.0 * 1024.0));
    text += L"    " + FillIn(Lookup(L"CHECK_PROGRESS_RATE", L"%s MB/s"), {rate});
    if (expected > read) {
      const auto left = static_cast<uint64_t>(static_cast<double>(expected - read) / perSecond);
      wchar_t time[32] = {};
      if (left >= 3600) {
        std::swprintf(time, std::size(time), L"%llu:%02llu:%02llu",
                      static_cast<unsigned long long>(left / 3600),
                      static_cast<unsigned long long>(left / 60 % 60),
                      static_cast<unsigned long long>(left % 60));
      } else {
        std::swprintf(time, std::size(time), L"%llu:%02llu",
                      static_cast<unsigned long long>(left / 60),
                      static_cast<unsigned long long>(left % 60));
      }
      text += L"    " + FillIn(Lookup(L"CHECK_PROGRESS_LEFT", L"%s left"), {time});
    }
  }
  // The first entry still without its outcome is the one being read.
  while (underWay_ < rows_.Size() && (rows_.Bad(underWay_) || rows_.Result(underWay_))) {
    ++underWay_;
  }
  if (underWay_ < rows_.Size()) {
    text +=
        L"    " + FillIn(Lookup(L"CHECK_PROGRESS_FILE", L"Checking %s"), {rows_.Text(underWay_)});
  }
  lblProgress.SetCaption(text);
}

void TFrmCheckSums::ShowSummary() {
  if (mode_ != TMode::List) return;
  const TCheckCounts& counts = rows_.Counts();
  const auto part = [](const std::wstring& name, size_t count) {
    return name + L": " + std::to_wstring(count);
  };
  std::wstring text = part(ResultText(TCheckResult::OK, {}), counts.Ok) + L"    " +
                      part(ResultText(TCheckResult::FAILED, {}), counts.Failed) + L"    " +
                      part(ResultText(TCheckResult::MISSING, {}), counts.Missing) + L"    " +
                      part(ResultText(TCheckResult::UNREADABLE, {}), counts.Unreadable) + L"    " +
                      part(Lookup(L"CHECK_BAD_LINES", L"Bad lines"), counts.Bad);
  if (counts.NotChecked != 0) {
    text += L"    " + part(Lookup(L"CHECK_NOT_CHECKED_COUNT", L"Not checked"), counts.NotChecked);
  }
  if (counts.Outside != 0) {
    text += L"    " + part(Lookup(L"CHECK_OUTSIDE_FOLDER", L"Outside the checksum file's folder"),
                           counts.Outside);
  }
  if (!endNote_.empty()) text += L"    " + endNote_;
  lblSummary.SetCaption(text);
}

std::wstring TFrmCheckSums::ResultText(TCheckResult result, TNotChecked reason) const {
  switch (result) {
    case TCheckResult::OK:
      return Lookup(L"CHECK_OK", L"OK");
    case TCheckResult::FAILED:
      return Lookup(L"CHECK_FAILED", L"FAILED");
    case TCheckResult::MISSING:
      return Lookup(L"CHECK_MISSING", L"MISSING");
    case TCheckResult::UNREADABLE:
      return Lookup(L"CHECK_UNREADABLE", L"UNREADABLE");
    case TCheckResult::NOT_CHECKED: {
      const TNotCheckedText word = kNotCheckedText;
      std::wstring text = SetLanguageVar(std::wstring(word.Key), std::wstring(word.Default));
      if (reason != TNotChecked::None) {
        const TNotCheckedText why = NotCheckedReasonText(reason);
        text += L": " + SetLanguageVar(std::wstring(why.Key), std::wstring(why.Default));
      }
      return text;
    }
  }
  return {};
}

std::wstring TFrmCheckSums::RowText(size_t row, int column) const {
  if (row >= rows_.Size()) return {};
  switch (column) {
    case 0:
      return std::wstring(rows_.Text(row));
    case 1:
      return rows_.Bad(row) ? std::wstring() : std::wstring(DigestKindTitle(rows_.Kind(row)));
    case 2:
      if (rows_.Bad(row)) return cellTexts_.BadLine;
      if (const auto result = rows_.Result(row)) {
        if (*result != TCheckResult::NOT_CHECKED)
          return cellTexts_.Results[static_cast<size_t>(*result)];
        return cellTexts_.NotChecked[static_cast<size_t>(rows_.Reason(row))];
      }
      return unfinished_ ? cellTexts_.NotFinished : std::wstring();
    case 3:
      if (const auto actual = rows_.Actual(row)) return actual->Hex(false);
      return {};
    default:
      return {};
  }
}

size_t TFrmCheckSums::ShownRow(size_t shown) const {
  if (!cbProblems.Checked()) return shown;
  const std::vector<size_t>& problems = rows_.Problems();
  return shown < problems.size() ? problems[shown] : rows_.Size();
}

void TFrmCheckSums::ShowRowCount() {
  const size_t count = cbProblems.Checked() ? rows_.Problems().size() : rows_.Size();
  lvResults.SetRowCount(static_cast<int>(count));
}

std::optional<COLORREF> TFrmCheckSums::ResultColor(size_t row) const {
  // High contrast keeps the system's colours, and the words tell the rest.
  if (row >= rows_.Size() || ui::Palette::Current() == ui::Theme::HighContrast) {
    return std::nullopt;
  }
  if (rows_.Bad(row)) return std::nullopt;
  const auto result = rows_.Result(row);
  if (!result) return std::nullopt;
  switch (*result) {
    case TCheckResult::OK:
      return ui::Palette::Color(ui::Role::AnswerMatch);
    case TCheckResult::FAILED:
    case TCheckResult::UNREADABLE:
      return ui::Palette::Color(ui::Role::AnswerNoMatch);
    case TCheckResult::MISSING:
      return ui::Palette::Color(ui::Role::AnswerMissing);
    case TCheckResult::NOT_CHECKED:
      return std::nullopt;
  }
  return std::nullopt;
}

void TFrmCheckSums::Button6Click() {
  if (runner_) runner_->Stop();
}

std::wstring TFrmCheckSums::ResultsText() const {
  std::wstring text;
  for (size_t row = 0; row < rows_.Size(); ++row) {
    const std::wstring kind = RowText(row, 1);
    text.append(rows_.Text(row)).append(L": ");
    if (!kind.empty()) text += kind + L" ";
    text += RowText(row, 2) + L"\r\n";
  }
  text += L"\r\n" + lblSummary.Caption() + L"\r\n";
  return text;
}

std::string TFrmCheckSums::ResultsCsv() const {
  std::string csv(kUtf8Bom);
  AppendCsvRecord(
      csv,
      {Lookup(L"CHECK_COLUMN_NAME", L"Name"), Lookup(L"CHECK_COLUMN_KIND", L"Kind"),
       Lookup(L"CHECK_COLUMN_RESULT", L"Result"), Lookup(L"CHECK_COLUMN_EXPECTED", L"Expected"),
       Lookup(L"CHECK_COLUMN_ACTUAL", L"Actual")});
  for (size_t row = 0; row < rows_.Size(); ++row) {
    if (rows_.Bad(row)) continue;
    const auto expected = rows_.Expected(row);
    AppendCsvRecord(csv, {rows_.Text(row), RowText(row, 1), RowText(row, 2),
                          expected ? expected->Hex(false) : std::wstring(), RowText(row, 3)});
  }
  return csv;
}

void TFrmCheckSums::Button7Click() {
  if (rows_.Size() == 0) return;
  const TExportType csv{Lookup(L"CHECK_CSV_FILE_TYPE", L"CSV file, UTF-8") + L" (*.csv)", L"csv",
                        [this](const std::wstring&) { return ResultsCsv(); }, nullptr};
  ExportReport(L"Checksum_Check_Report", ResultsText(), std::span(&csv, 1));
}

void TFrmCheckSums::Button8Click() {
  if (rows_.Size() == 0) return;
  PutClipboardText(Handle(), ResultsText());
}

void TFrmCheckSums::AcceptDroppedFiles(HDROP drop) {
  ScopeExit finish([drop] { ::DragFinish(drop); });
  if (Checking() || ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) != 1) return;
  const UINT length = ::DragQueryFileW(drop, 0, nullptr, 0);
  std::wstring path(static_cast<size_t>(length) + 1, L'\0');
  const UINT copied = ::DragQueryFileW(drop, 0, path.data(), length + 1);
  path.resize(std::min<size_t>(copied, path.find(L'\0')));
  if (!IsExistingFile(PathForFileApi(path))) return;
  POINT at{};
  ::DragQueryPoint(drop, &at);
  (at.y >= kListPartTop ? edList : edFile).SetText(path);
}

}  // namespace korvane
