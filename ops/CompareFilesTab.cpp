#include "ops/CompareFilesTab.h"

#include <memory>

#include "ops/AnswerLabel.h"
#include "ops/CheckWorkers.h"
#include "ops/FileHelpers.h"
#include "ops/Md5Verdict.h"
#include "ops/TabParts.h"
#include "ops/WorkerRun.h"
#include "settings/ErrorBox.h"
#include "settings/LanguageVar.h"
#include "settings/ProcessState.h"

namespace korvane {

using ui::Bounds;

TCompareFilesTab::TCompareFilesTab(ui::TabSheet& page)
    : Label21(page, L"Label21", 24, 24, L"Select the fi&rst file:"),
      LabeledEdit11(page, L"LabeledEdit11", Bounds(24, 47, 475, 23)),
      Button3(page, L"Button3", Bounds(506, 46, 140, 25), L"&Browse..."),
      Label22(page, L"Label22", 24, 88, L"Select the seco&nd file:"),
      LabeledEdit12(page, L"LabeledEdit12", Bounds(24, 111, 475, 23)),
      Button5(page, L"Button5", Bounds(506, 110, 140, 25), L"Br&owse..."),
      Button6(page, L"Button6", Bounds(24, 151, 140, 25), L"&Compare"),
      Label3(page, L"Label3", 24, 205, L"<output>") {
  PrepareAnswer(Label3);
  Label21.SetFocusControl(LabeledEdit11);
  Label22.SetFocusControl(LabeledEdit12);
  page.SetDefaultButton(&Button6);
  Button3.OnClick = [this] { Button3Click(); };
  Button5.OnClick = [this] { Button5Click(); };
  Button6.OnClick = [this] { Button6Click(); };
}

bool TCompareFilesTab::AcceptDrop(const std::wstring& path) {
  // Into the first field while it is empty, else into the second.
  return TakeDrop(Button6, IsExistingFile(path), path,
                  LabeledEdit11.Text().empty() ? LabeledEdit11 : LabeledEdit12);
}

void TCompareFilesTab::Button3Click() { BrowseFileInto(FilePath1, LabeledEdit11); }

void TCompareFilesTab::Button5Click() { BrowseFileInto(FilePath2, LabeledEdit12); }

void TCompareFilesTab::Button6Click() {
  FilePath1 = LabeledEdit11.Text();
  FilePath2 = LabeledEdit12.Text();
  if (!IsExistingFile(FilePath1) || !IsExistingFile(FilePath2)) {
    ShowErrorBox(SetLanguageVar(L"FILE_NOT_EXIST", L"The file does not exist."));
    return;
  }
  Label3.SetVisible(false);

  // The worker reads its own copies: the variables may be rewritten during
  // the run by another tab.
  auto job = std::make_shared<CompareJob>();
  job->Path1 = FilePath1;
  job->Path2 = FilePath2;
  TWorkerRun run({{&Button6, &Button3, &Button5}, {}, {}});
  // The wait ends when the window closes, as every wait does: the process
  // then ends without waiting for the worker.
  const TRunOutcome outcome = run.Run(StartCompareThread(job));
  const DWORD exitCode = run.ExitCode();
  run.Restore();
  if (AppClosing) return;
  if (outcome != TRunOutcome::Ended) {
    // The worker could not be started, or its end could not be seen: no
    // answer of this run exists.
    ShowNotRun(Label3);
    return;
  }
  ShowVerdict(exitCode);
}

void TCompareFilesTab::ShowVerdict(uint32_t exitCode) {
  switch (CompareAnswerFromExitCode(exitCode)) {
    case TCompareAnswer::Identical:
      ShowAnswer(Label3, ui::Role::AnswerMatch,
                 SetLanguageVar(L"FILES_IDENTICAL", L"Files are identical !"));
      break;
    case TCompareAnswer::Different:
      ShowAnswer(Label3, ui::Role::AnswerNoMatch,
                 SetLanguageVar(L"FILES_DIFFERENT", L"Files are different !"));
      break;
    case TCompareAnswer::FirstUnreadable:
      ShowAnswer(Label3, ui::Role::AnswerNoMatch,
                 SetLanguageVar(L"FIRST_FILE_UNREADABLE", L"The first file cannot be read."));
      break;
    case TCompareAnswer::SecondUnreadable:
      ShowAnswer(Label3, ui::Role::AnswerNoMatch,
                 SetLanguageVar(L"SECOND_FILE_UNREADABLE", L"The second file cannot be read."));
      break;
    case TCompareAnswer::BothUnreadable:
      ShowAnswer(Label3, ui::Role::AnswerNoMatch,
                 SetLanguageVar(L"FILES_UNREADABLE", L"Neither file can be read."));
      break;
  }
}

}  // namespace korvane
