// The File Checksum tab: the chosen digests of one file, computed on a worker
// thread while a gauge shows the progress, beside the file's size text.
#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "ops/FileHashRun.h"
#include "settings/SettingsLocation.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Gauge.h"
#include "ui/Label.h"
#include "ui/PageControl.h"

namespace korvane {

class TFileChecksumTab {
 public:
  // The algorithm choices are kept under `settings`.
  TFileChecksumTab(ui::Form& form, ui::TabSheet& page, const TSettingsLocation& settings);
  TFileChecksumTab(const TFileChecksumTab&) = delete;
  TFileChecksumTab& operator=(const TFileChecksumTab&) = delete;

  ui::Label Label1;
  ui::Edit Edit1;
  ui::Button Button1;
  ui::Button Button13;
  ui::Gauge Bar;
  ui::Label Label5;
  ui::Edit edCalculateFileSize;
  ui::CheckBox cbMD5;
  ui::Edit edGenerateMD5FileChecksum;
  ui::CheckBox cbSHA1;
  ui::Edit edGenerateSHA1FileChecksum;
  ui::CheckBox cbSHA256;
  ui::Edit edGenerateSHA256FileChecksum;
  ui::CheckBox cbSHA384;
  ui::Edit edGenerateSHA384FileChecksum;
  ui::CheckBox cbSHA512;
  ui::Edit edGenerateSHA512FileChecksum;
  ui::Button Button15;
  ui::Button Button18;

  // Hashes the file named in Edit1 with the chosen algorithms; returns when
  // the run has ended or the main window is closing. Does nothing while a
  // run of the tab is going on.
  void GenerateFileHashChecksum();

  // True while a run of the tab is going on (its Browse and Hash buttons
  // are disabled then).
  bool Running() const;

  // The tab's drop rule: true when it took the path (the hash then starts
  // from the main window's Timer2).
  bool AcceptDrop(const std::wstring& path);

  void Button1Click();
  void Button13Click();
  void cbMD5Click();
  void cbSHA1Click();
  void cbSHA256Click();
  void cbSHA384Click();
  void cbSHA512Click();
  // The file report and the file results on the clipboard, once a size is
  // shown.
  void Button15Click();
  void Button18Click();

  // Sets the check boxes from the registry values that exist; the others
  // keep their state. A wrongly typed value raises ERegistry.
  void RestoreChoices();

 private:
  std::array<ui::CheckBox*, kFileHashAlgorithms> CheckBoxes();
  std::array<ui::Edit*, kFileHashAlgorithms> ResultFields();
  std::wstring ReportText();
  void ClearResults();
  // Stores check box `index` (in the fixed order) in the registry.
  void StoreChoice(size_t index);
  LRESULT OnProgress(WPARAM percent, LPARAM runId);

  ui::Form& form_;
  TSettingsLocation settings_;
  UINT_PTR lastRunId_ = 0;
  // The file of the last run, whose size and digests the fields show: the
  // report names it, whatever FilePath1 has become since.
  std::wstring lastRunPath_;
};

}  // namespace korvane
