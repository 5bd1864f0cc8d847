#include "ops/VerifyChecksumTab.h"

#include <memory>

#include "ops/AnswerLabel.h"
#include "ops/CheckWorkers.h"
#include "ops/ClipboardText.h"
#include "ops/FileHelpers.h"
#include "ops/Md5Verdict.h"
#include "ops/TabParts.h"
#include "ops/WorkerRun.h"
#include "settings/ErrorBox.h"
#include "settings/LanguageVar.h"
#include "settings/ProcessState.h"
#include "ui/Form.h"

namespace korvane {

using ui::Bounds;

TVerifyChecksumTab::TVerifyChecksumTab(ui::TabSheet& page)
    : Label6(page, L"Label6", 24, 24, L"Se&lect file to verify:"),
      LabeledEdit13(page, L"LabeledEdit13", Bounds(24, 47, 475, 23)),
      Button7(page, L"Button7", Bounds(506, 46, 140, 25), L"&Browse..."),
      Label20(page, L"Label20", 24, 88, L"&Write MD5 checksum here:"),
      LabeledEdit14(page, L"LabeledEdit14", Bounds(24, 111, 475, 23)),
      Button16(page, L"Button16", Bounds(506, 110, 140, 25), L"&Paste"),
      Button9(page, L"Button9", Bounds(24, 151, 140, 25), L"&Verify"),
      Label4(page, L"Label4", 24, 205, L"<output>"),
      lnkCheckSums(page, L"lnkCheckSums", 24, 245, L"SHA-256, SHA-512 or a checksum file\u2026") {
  PrepareAnswer(Label4);
  Label6.SetFocusControl(LabeledEdit13);
  Label20.SetFocusControl(LabeledEdit14);
  page.SetDefaultButton(&Button9);
  Button7.OnClick = [this] { Button7Click(); };
  Button9.OnClick = [this] { Button9Click(); };
  Button16.OnClick = [this] { Button16Click(); };
  lnkCheckSums.OnClick = [this] { lnkCheckSumsClick(); };
}

void TVerifyChecksumTab::lnkCheckSumsClick() {
  if (OnOpenCheckSums) OnOpenCheckSums(LabeledEdit13.Text(), LabeledEdit14.Text());
}

bool TVerifyChecksumTab::AcceptDrop(const std::wstring& path) {
  return TakeDrop(Button9, IsExistingFile(path), path, LabeledEdit13);
}

void TVerifyChecksumTab::Button7Click() { BrowseFileInto(FilePath1, LabeledEdit13); }

void TVerifyChecksumTab::Button16Click() {
  if (auto text = ReadClipboardText(Button16.OwnerForm().Handle())) LabeledEdit14.SetText(*text);
}

void TVerifyChecksumTab::Button9Click() {
  FilePath1 = LabeledEdit13.Text();
  if (!IsExistingFile(FilePath1)) {
    ShowErrorBox(SetLanguageVar(L"FILE_NOT_EXIST", L"The file does not exist."));
    return;
  }
  switch (CheckHashField(LabeledEdit14.Text())) {
    case THashFieldCheck::Empty:
      ShowErrorBox(SetLanguageVar(L"HASH_EMPTY", L"The hash field is empty."));
      return;
    case THashFieldCheck::WrongLength:
      ShowErrorBox(
          SetLanguageVar(L"HASH_WRONG", L"The hash field is wrong. Use MD5 hash (32 characters)."));
      return;
    case THashFieldCheck::Ok:
      break;
  }

  // The worker reads its own copy: FilePath1 may be rewritten during the run.
  auto job = std::make_shared<VerifyJob>();
  job->Path = FilePath1;
  // The link is off meanwhile (Check checksums is modal, and this run waits
  // here), and goes off before the buttons so that the focus never rests on it.
  TWorkerRun run({{&Button9, &Button7},
                  [this] {
                    lnkCheckSums.SetEnabled(false);
                    Button9.SetCaption(SetLanguageVar(L"WAIT", L"Wait..."));
                  },
                  [this] {
                    lnkCheckSums.SetEnabled(true);
                    Button9.SetCaption(SetLanguageVar(L"Button9.Caption", L"&Verify"));
                  }});
  const TRunOutcome outcome = run.Run(StartVerifyThread(job));
  run.Restore();
  if (outcome == TRunOutcome::NotStarted) {
    // No digest of this run exists; an earlier answer must not stand for it.
    ShowNotRun(Label4);
    return;
  }
  // A wait cut short by the closing window leaves the worker running: its
  // result is not read, and the window that would show it is going away.
  if (outcome == TRunOutcome::Abandoned) {
    if (!AppClosing) ShowNotRun(Label4);
    return;
  }
  // The worker wrote only its own job. Its digest becomes VerifyDigest here,
  // after it has ended, so that a worker left running when the window closes
  // never writes a variable that this thread (or the process's exit) uses.
  VerifyDigest = job->Digest;
  ShowVerdict();
}

void TVerifyChecksumTab::ShowVerdict() {
  // The hash field is read again: an edit made during the run counts.
  switch (JudgeVerify(VerifyDigest, LabeledEdit14.Text())) {
    case TVerifyAnswer::Equal:
      ShowAnswer(Label4, ui::Role::AnswerMatch,
                 SetLanguageVar(L"MD5_CHECK_EQUAL", L"MD5 checksum is equal!"));
      break;
    case TVerifyAnswer::Different:
      ShowAnswer(Label4, ui::Role::AnswerNoMatch,
                 SetLanguageVar(L"MD5_CHECK_DIFFERENT", L"MD5 checksum is different!"));
      break;
    case TVerifyAnswer::Unreadable:
      ShowAnswer(Label4, ui::Role::AnswerNoMatch,
                 SetLanguageVar(L"FILE_UNREADABLE", L"The file cannot be read."));
      break;
  }
}

}  // namespace korvane
