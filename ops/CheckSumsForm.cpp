#include "ops/CheckSumsForm.h"

#include <algorithm>
#include <utility>

#include "ops/AnswerLabel.h"
#include "ops/ClipboardText.h"
#include "ops/FileHelpers.h"
#include "ops/FolderScanThread.h"
#include "ops/Messages.h"
#include "ops/ReportExport.h"
#include "settings/ErrorBox.h"
#include "settings/LanguageVar.h"
#include "settings/uFrmSettings.h"
#include "ui/SaveDialog.h"
#include "win32/FileViews.h"
#include "win32/LongPath.h"
#include "win32/ScopeExit.h"

namespace korvane {

using ui::Bounds;

namespace {

constexpr int kClientWidth = 640;
constexpr int kClientHeight = 505;
const ui::FontSpec kDialogFont{L"Verdana", 11};
// Where the checksum file's part of the window begins: drops below it go to
// the checksum-file field.
constexpr int kListPartTop = 148;
// How long a check that is stopped as the window goes is waited for: a stop
// takes effect within one view of each file under way.
constexpr DWORD kHaltWaitMs = 10000;
constexpr UINT kProgressEveryMs = 100;

std::wstring Lookup(const wchar_t* key, const wchar_t* english) {
  return SetLanguageVar(key, english);
}

}  // namespace

TFrmCheckSums::TFrmCheckSums()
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
      Bevel1(*this, L"Bevel1", Bounds(12, kListPartTop, 616, 2)),
      Label3(*this, L"Label3", 12, 160,
             L"&Checksum file (.md5, .sha1, .sha256, .sha384, .sha512, SUMS):"),
      edList(*this, L"edList", Bounds(12, 178, 492, 23)),
      Button4(*this, L"Button4", Bounds(512, 177, 116, 25), L"Bro&wse..."),
      Button5(*this, L"Button5", Bounds(12, 210, 140, 25), L"Check &list"),
      Button6(*this, L"Button6", Bounds(160, 210, 116, 25), L"&Stop"),
      lvResults(*this, L"lvResults", Bounds(12, 244, 616, 170)),
      lblSummary(*this, L"lblSummary", 12, 422, L""),
      Gauge1(*this, L"Gauge1", Bounds(12, 440, 616, 18)),
      Button7(*this, L"Button7", Bounds(248, 468, 120, 25), L"E&xport"),
      Button8(*this, L"Button8", Bounds(378, 468, 120, 25), L"C&opy"),
      Button9(*this, L"Button9", Bounds(508, 468, 120, 25), L"Clos&e"),
      progressTimer_(*this, kProgressEveryMs, false) {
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
  Button6.SetEnabled(false);
  lvResults.AddColumn(Lookup(L"CHECK_COLUMN_NAME", L"Name"), 400);
  lvResults.AddColumn(Lookup(L"CHECK_COLUMN_KIND", L"Kind"), 80);
  lvResults.AddColumn(Lookup(L"CHECK_COLUMN_RESULT", L"Result"), 112);
  // Enter checks the part the focus is in: the file against its digest, or
  // the checksum file's list.
  SetDefaultButton(&Button3);
  SetDefaultButtonFor(edList, &Button5);

  Button1.OnClick = [this] { Button1Click(); };
  Button2.OnClick = [this] { Button2Click(); };
  Button3.OnClick = [this] { Button3Click(); };
  Button4.OnClick = [this] { Button4Click(); };
  Button5.OnClick = [this] { Button5Click(); };
  Button6.OnClick = [this] { Button6Click(); };
  Button7.OnClick = [this] { Button7Click(); };
  Button8.OnClick = [this] { Button8Click(); };
  Button9.OnClick = [this] { Close(); };
  progressTimer_.OnTimer = [this] { ShowProgress(); };
  OnClose = [this] { Halt(); };
  OnMessage(kCheckResultsMessage, [this](WPARAM runId, LPARAM) {
    TakeOutcomes(static_cast<UINT_PTR>(runId));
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

void TFrmCheckSums::ShowOver(HWND owner) {
  CenterOver(owner);
  ShowModal();
}

void TFrmCheckSums::Halt() noexcept {
  if (!job_) return;
  job_->Flags.Stop = true;
  if (worker_) ::WaitForSingleObject(worker_.get(), kHaltWaitMs);
  job_.reset();
  worker_.reset();
  progressTimer_.SetEnabled(false);
  if (Handle() != nullptr) SetRunning(false);
}

void TFrmCheckSums::SetRunning(bool running) {
  for (ui::Window* control :
       {static_cast<ui::Window*>(&Button1), static_cast<ui::Window*>(&Button3),
        static_cast<ui::Window*>(&Button4), static_cast<ui::Window*>(&Button5),
        static_cast<ui::Window*>(&Button7), static_cast<ui::Window*>(&Button8)}) {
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
  const std::wstring path = edFile.Text();
  if (!IsExistingFile(PathForFileApi(path))) {
    ShowErrorBox(Lookup(L"FILE_NOT_EXIST", L"The file does not exist."));
    return;
  }
  const auto expected = ParseExpectedDigest(edDigest.Text());
  if (!expected) {
    ShowErrorBox(Lookup(L"DIGEST_WRONG",
                        L"The digest is wrong. Use 32 (MD5), 40 (SHA-1), 64 (SHA-256), 96 "
                        L"(SHA-384) or 128 (SHA-512) hexadecimal digits."));
    return;
  }
  lblAnswer.SetVisible(false);
  Start(TMode::Single, {{PathForFileApi(path), expected->Kind, expected->Hex}});
}

void TFrmCheckSums::Button4Click() {
  ui::OpenDialog dialog;
  dialog.Title = Lookup(L"SELECT_CHECKSUM_FILE", L"Select checksum file...");
  dialog.Filter = Lookup(L"CHECKSUM_FILES", L"Checksum files") +
                  L"|*.md5;*.sha1;*.sha256;*.sha384;*.sha512;*SUMS;*.txt|*.*|*.*";
  dialog.FileName = edList.Text();
  if (dialog.Execute()) edList.SetText(dialog.FileName);
}

void TFrmCheckSums::Button5Click() {
  if (Checking()) return;
  const std::wstring listPath = edList.Text();
  if (!IsExistingFile(PathForFileApi(listPath))) {
    ShowErrorBox(Lookup(L"FILE_NOT_EXIST", L"The file does not exist."));
    return;
  }
  auto listing = ReadChecksumListing(listPath);
  if (!listing) {
    ShowErrorBox(Lookup(L"FILE_UNREADABLE", L"The file cannot be read."));
    return;
  }
  lvResults.Clear();
  rows_.clear();
  counts_ = {};
  const std::wstring badLine = Lookup(L"CHECK_BAD_LINE", L"bad line");
  ::SendMessageW(lvResults.Handle(), WM_SETREDRAW, FALSE, 0);
  for (const TChecksumItem& item : listing->Items) {
    if (item.Line.Kind != TChecksumLineKind::Entry) {
      const int row = lvResults.AddRow(item.Text);
      lvResults.SetCell(row, 2, badLine);
      ++counts_.Bad;
      continue;
    }
    const int row = lvResults.AddRow(item.Line.Name);
    lvResults.SetCell(row, 1, DigestKindTitle(item.Line.Digest));
    rows_.push_back(row);
  }
  ::SendMessageW(lvResults.Handle(), WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(lvResults.Handle(), nullptr, TRUE);
  Start(TMode::List, std::move(listing->Entries));
}

void TFrmCheckSums::Start(TMode mode, std::vector<TCheckEntry> entries) {
  mode_ = mode;
  totalBytes_ = 0;
  for (const TCheckEntry& entry : entries) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (::GetFileAttributesExW(entry.Path.c_str(), GetFileExInfoStandard, &data)) {
      totalBytes_ += uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow;
    }
  }
  Gauge1.SetProgress(0);
  ShowSummary();
  auto job = std::make_shared<TChecksumCheckJob>();
  job->Entries = std::move(entries);
  job->Window = Handle();
  job->Message = kCheckResultsMessage;
  job->RunId = ++lastRunId_;
  job->Helpers = FolderScanHelpers();
  UniqueHandle thread = StartChecksumCheck(job);
  if (!thread) {
    if (mode == TMode::Single) ShowNotRun(lblAnswer);
    return;
  }
  job_ = std::move(job);
  worker_ = std::move(thread);
  SetRunning(true);
  progressTimer_.SetEnabled(true);
}

void TFrmCheckSums::TakeOutcomes(UINT_PTR runId) {
  if (!job_ || job_->RunId != runId) return;
  // Read before the queue: every outcome is queued before the worker says it
  // has finished, so none can come after this taking.
  const bool finished = job_->Finished;
  for (const TCheckOutcome& outcome : job_->TakeAll()) {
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
    }
    if (mode_ == TMode::Single) {
      const TCheckEntry& entry = job_->Entries[outcome.Index];
      const std::wstring kind(DigestKindTitle(entry.Kind));
      if (outcome.Result == TCheckResult::OK) {
        ShowAnswer(lblAnswer, ui::Role::AnswerMatch,
                   kind + L": " + Lookup(L"CHECK_MATCH", L"the checksums match"));
      } else if (outcome.Result == TCheckResult::FAILED) {
        ShowAnswer(lblAnswer, ui::Role::AnswerNoMatch,
                   kind + L": " + Lookup(L"CHECK_NO_MATCH", L"the checksums do not match"));
      } else {
        ShowAnswer(lblAnswer, ui::Role::AnswerNoMatch,
                   Lookup(L"FILE_UNREADABLE", L"The file cannot be read."));
      }
      continue;
    }
    const int row = rows_[outcome.Index];
    lvResults.SetCell(row, 2, ResultText(outcome.Result));
    lvResults.ShowRow(row);
  }
  if (mode_ == TMode::List) ShowSummary();
  if (finished) Finish();
}

void TFrmCheckSums::Finish() {
  const bool stopped = job_->Flags.Stop;
  if (worker_) ::WaitForSingleObject(worker_.get(), kHaltWaitMs);
  job_.reset();
  worker_.reset();
  progressTimer_.SetEnabled(false);
  if (!stopped) Gauge1.SetProgress(100);
  SetRunning(false);
}

void TFrmCheckSums::ShowProgress() {
  if (!job_ || totalBytes_ == 0) return;
  const uint64_t fed = std::min(job_->Flags.Fed.load(), totalBytes_);
  Gauge1.SetProgress(static_cast<int>(fed * 100 / totalBytes_));
}

void TFrmCheckSums::ShowSummary() {
  if (mode_ != TMode::List) return;
  lblSummary.SetCaption(
      ResultText(TCheckResult::OK) + L": " + std::to_wstring(counts_.Ok) + L"    " +
      ResultText(TCheckResult::FAILED) + L": " + std::to_wstring(counts_.Failed) + L"    " +
      ResultText(TCheckResult::MISSING) + L": " + std::to_wstring(counts_.Missing) + L"    " +
      ResultText(TCheckResult::UNREADABLE) + L": " + std::to_wstring(counts_.Unreadable) + L"    " +
      Lookup(L"CHECK_BAD_LINES", L"Bad lines") + L": " + std::to_wstring(counts_.Bad));
}

std::wstring TFrmCheckSums::ResultText(TCheckResult result) const {
  switch (result) {
    case TCheckResult::OK:
      return Lookup(L"CHECK_OK", L"OK");
    case TCheckResult::FAILED:
      return Lookup(L"CHECK_FAILED", L"FAILED");
    case TCheckResult::MISSING:
      return Lookup(L"CHECK_MISSING", L"MISSING");
    case TCheckResult::UNREADABLE:
      return Lookup(L"CHECK_UNREADABLE", L"UNREADABLE");
  }
  return {};
}

void TFrmCheckSums::Button6Click() {
  if (job_) job_->Flags.Stop = true;
}

std::wstring TFrmCheckSums::ResultsText() const {
  std::wstring text;
  for (int row = 0; row < lvResults.RowCount(); ++row) {
    const std::wstring kind = lvResults.Cell(row, 1);
    text += lvResults.Cell(row, 0) + L": ";
    if (!kind.empty()) text += kind + L" ";
    text += lvResults.Cell(row, 2) + L"\r\n";
  }
  text += L"\r\n" + lblSummary.Caption() + L"\r\n";
  return text;
}

void TFrmCheckSums::Button7Click() {
  if (lvResults.RowCount() == 0) return;
  ExportReport(L"Checksum_Check_Report", ResultsText());
}

void TFrmCheckSums::Button8Click() {
  if (lvResults.RowCount() == 0) return;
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
