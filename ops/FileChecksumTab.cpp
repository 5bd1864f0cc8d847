#include "ops/FileChecksumTab.h"

#include <memory>

#include "ops/FileHashThread.h"
#include "ops/FileHelpers.h"
#include "ops/Messages.h"
#include "ops/ReportExport.h"
#include "ops/ReportTexts.h"
#include "ops/SelectFileDialog.h"
#include "ops/UserNumberFormat.h"
#include "ops/WorkerRun.h"
#include "settings/CreationSteps.h"
#include "settings/LanguageVar.h"
#include "settings/ProcessState.h"
#include "settings/uRegistryFunctions.h"
#include "win32/ScopeExit.h"

namespace korvane {

using ui::Bounds;

TFileChecksumTab::TFileChecksumTab(ui::Form& form, ui::TabSheet& page,
                                   const TSettingsLocation& settings)
    : Label1(page, L"Label1", 24, 24, L"Se&lect file to compute hash checksum:"),
      Edit1(page, L"Edit1", Bounds(24, 47, 373, 23), true),
      Button1(page, L"Button1", Bounds(404, 46, 140, 25), L"&Browse..."),
      Button13(page, L"Button13", Bounds(549, 46, 140, 25), L"H&ash"),
      Bar(page, L"Bar", Bounds(24, 86, 665, 25)),
      Label5(page, L"Label5", 24, 127, L"File si&ze:"),
      edCalculateFileSize(page, L"edCalculateFileSize", Bounds(24, 150, 320, 23)),
      cbMD5(page, L"cbMD5", Bounds(24, 183, 300, 17), L"&MD5 checksum:", true),
      edGenerateMD5FileChecksum(page, L"edGenerateMD5FileChecksum", Bounds(24, 207, 320, 23)),
      cbSHA1(page, L"cbSHA1", Bounds(24, 240, 300, 17), L"SHA&1 checksum:", true),
      edGenerateSHA1FileChecksum(page, L"edGenerateSHA1FileChecksum", Bounds(24, 265, 320, 23)),
      cbSHA256(page, L"cbSHA256", Bounds(369, 126, 300, 17), L"SHA&256 checksum:", false),
      edGenerateSHA256FileChecksum(page, L"edGenerateSHA256FileChecksum",
                                   Bounds(369, 150, 320, 23)),
      cbSHA384(page, L"cbSHA384", Bounds(369, 183, 300, 17), L"SHA&384 checksum:", false),
      edGenerateSHA384FileChecksum(page, L"edGenerateSHA384FileChecksum",
                                   Bounds(369, 207, 320, 23)),
      cbSHA512(page, L"cbSHA512", Bounds(369, 240, 300, 17), L"SHA&512 checksum:", false),
      edGenerateSHA512FileChecksum(page, L"edGenerateSHA512FileChecksum",
                                   Bounds(369, 265, 320, 23)),
      Button15(page, L"Button15", Bounds(24, 310, 140, 25), L"&Export"),
      Button18(page, L"Button18", Bounds(171, 310, 140, 25), L"&Clipboard"),
      form_(form),
      settings_(settings) {
  Button13.SetFont(Button13.Font().WithBold());
  Label1.SetFocusControl(Edit1);
  Label5.SetFocusControl(edCalculateFileSize);
  page.SetDefaultButton(&Button13);
  Button1.OnClick = [this] { Button1Click(); };
  Button13.OnClick = [this] { Button13Click(); };
  cbMD5.OnClick = [this] { cbMD5Click(); };
  cbSHA1.OnClick = [this] { cbSHA1Click(); };
  cbSHA256.OnClick = [this] { cbSHA256Click(); };
  cbSHA384.OnClick = [this] { cbSHA384Click(); };
  cbSHA512.OnClick = [this] { cbSHA512Click(); };
  Button15.OnClick = [this] { Button15Click(); };
  Button18.OnClick = [this] { Button18Click(); };
  form_.OnMessage(kFileHashProgressMessage,
                  [this](WPARAM wParam, LPARAM lParam) { return OnProgress(wParam, lParam); });
}

std::array<ui::CheckBox*, kFileHashAlgorithms> TFileChecksumTab::CheckBoxes() {
  return {&cbMD5, &cbSHA1, &cbSHA256, &cbSHA384, &cbSHA512};
}

std::array<ui::Edit*, kFileHashAlgorithms> TFileChecksumTab::ResultFields() {
  return {&edGenerateMD5FileChecksum, &edGenerateSHA1FileChecksum, &edGenerateSHA256FileChecksum,
          &edGenerateSHA384FileChecksum, &edGenerateSHA512FileChecksum};
}

void TFileChecksumTab::ClearResults() {
  for (ui::Edit* field : ResultFields()) field->SetText(L"");
  edCalculateFileSize.SetText(L"");
}

bool TFileChecksumTab::Running() const { return !Button1.Enabled(); }

void TFileChecksumTab::GenerateFileHashChecksum() {
  // One run at a time: a start asked for inside a run's wait (a timer that
  // ticks there) does nothing.
  if (Running()) return;
  FilePath1 = Edit1.Text();
  if (!IsExistingFile(FilePath1)) return;
  ClearResults();

  auto job = std::make_shared<FileHashJob>();
  job->Path = FilePath1;
  const auto boxes = CheckBoxes();
  for (size_t i = 0; i < kFileHashAlgorithms; ++i) job->Algorithms[i] = boxes[i]->Checked();
  job->ProgressWindow = form_.Handle();
  job->RunId = ++lastRunId_;
  // The size text is that of this run's file, even if FilePath1 is changed
  // by another tab while the run goes on.
  const std::wstring runPath = job->Path;
  lastRunPath_ = runPath;

  TWorkerRun run({{&Button13, &Button1}, {}, {}});
  run.DrainOnEnd(form_.Handle(), kFileHashProgressMessage,
                 [this](WPARAM wParam, LPARAM lParam) { OnProgress(wParam, lParam); });
  switch (run.Run(StartFileHashThread(job))) {
    case TRunOutcome::NotStarted:
      return;
    case TRunOutcome::Ended:
      if (job->Result.Complete) {
        const auto fields = ResultFields();
        for (size_t i = 0; i < kFileHashAlgorithms; ++i) {
          if (job->Algorithms[i]) fields[i]->SetText(job->Result.Digests[i]);
        }
      }
      break;
    case TRunOutcome::Abandoned:
      break;
  }
  // A file that exists but cannot be opened shows its real size, not 0.
  PublishSizeUnits();
  edCalculateFileSize.SetText(FormatFileSize(FileSizeToShow(runPath)));
}

LRESULT TFileChecksumTab::OnProgress(WPARAM percent, LPARAM runId) {
  // Reports of an older run that arrive late are not this gauge's any more.
  if (static_cast<UINT_PTR>(runId) == lastRunId_) Bar.SetProgress(static_cast<int>(percent));
  return 0;
}

bool TFileChecksumTab::AcceptDrop(const std::wstring& path) {
  if (Running() || !IsExistingFile(path)) return false;
  FilePath1 = path;
  Edit1.SetText(path);
  return true;
}

void TFileChecksumTab::Button1Click() {
  const std::wstring title = SetLanguageVar(L"SELECT_FILE", L"Select file...");
  if (SelectFileDialog(FilePath1, title)) {
    Edit1.SetText(FilePath1);
    ClearResults();
  } else {
    FilePath1.clear();
  }
}

void TFileChecksumTab::Button13Click() {
  Button13.SetEnabled(false);
  ScopeExit enable([this] { Button13.SetEnabled(true); });
  FilePath1 = Edit1.Text();
  GenerateFileHashChecksum();
}

void TFileChecksumTab::RestoreChoices() {
  const auto boxes = CheckBoxes();
  for (size_t i = 0; i < boxes.size(); ++i) {
    const std::wstring_view value = DigestKindRow(AlgorithmKind(i)).Choice;
    if (RegValueExists(settings_.Root, settings_.Path, value))
      boxes[i]->SetChecked(RegReadBool(settings_.Root, settings_.Path, value));
  }
}

void TFileChecksumTab::StoreChoice(size_t index) {
  RunShowingRegistryError(form_.Handle(), [&] {
    RegWriteBool(settings_.Root, settings_.Path, DigestKindRow(AlgorithmKind(index)).Choice,
                 CheckBoxes()[index]->Checked());
  });
}

std::wstring TFileChecksumTab::ReportText() {
  const auto boxes = CheckBoxes();
  const auto fields = ResultFields();
  std::array<std::wstring, kFileHashAlgorithms> digests;
  TFileReportFields report;
  report.FilePath = lastRunPath_;
  const std::wstring size = edCalculateFileSize.Text();
  report.SizeText = size;
  for (size_t i = 0; i < kFileHashAlgorithms; ++i) {
    report.Checked[i] = boxes[i]->Checked();
    digests[i] = fields[i]->Text();
    report.Digests[i] = digests[i];
  }
  return FileReportText(report);
}

void TFileChecksumTab::Button15Click() {
  if (edCalculateFileSize.Text().empty()) return;
  ExportReport(FileReportDefaultName(lastRunPath_), ReportText());
}

void TFileChecksumTab::Button18Click() {
  if (edCalculateFileSize.Text().empty()) return;
  PutClipboardText(form_.Handle(), ReportText());
}

void TFileChecksumTab::cbMD5Click() { StoreChoice(0); }
void TFileChecksumTab::cbSHA1Click() { StoreChoice(1); }
void TFileChecksumTab::cbSHA256Click() { StoreChoice(2); }
void TFileChecksumTab::cbSHA384Click() { StoreChoice(3); }
void TFileChecksumTab::cbSHA512Click() { StoreChoice(4); }

}  // namespace korvane
