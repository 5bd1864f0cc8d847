// The Filters dialog: whether a folder scan goes into sub-folders, which
// files it skips, and the line template. Every change counts at once: each
// check box and the number field are stored as they change, the template
// when the dialog closes, and the scan settings are published to a running
// scan on every change, the template's included.
//
// Created once, right after the main window, and kept until the program
// ends; shown modally from the Scan Folder tab.
#pragma once

#include <memory>

#include "settings/ScanSettingsSnapshot.h"
#include "settings/SettingsLocation.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/PageControl.h"
#include "ui/SpinEdit.h"

namespace korvane {

class TFrmOutputFormat : public ui::Form {
 public:
  // The settings are kept under `settings` and loaded here (FormCreate); a
  // wrongly typed stored value is shown as a registry error and ends the
  // loading, the later controls keeping their defaults.
  explicit TFrmOutputFormat(TSettingsLocation settings = ProgramSettingsLocation());
  ~TFrmOutputFormat() override;

  ui::PageControl PageControl1;
  ui::TabSheet TabSheet1;
  ui::TabSheet TabSheet2;
  // " Customize Scanning ", in keyboard order.
  ui::CheckBox CheckBox2;
  ui::CheckBox CheckBox1;
  ui::CheckBox CheckBox3;
  ui::CheckBox cbSkipHiddenFiles;
  ui::CheckBox cbSkipSystemFiles;
  ui::CheckBox cbSkipBiggerFiles;
  ui::SpinEdit SpinEdit1;
  ui::Label LabelMBs;
  // " Output Format ".
  ui::Label Label2;
  ui::Edit LabeledEdit17;
  ui::Label Label1;
  ui::Edit Edit1, Edit6;
  ui::Edit Edit2, Edit7;
  ui::Edit Edit3, Edit8;
  ui::Edit Edit17, Edit18;
  ui::Edit Edit4, Edit9;
  ui::Edit Edit5, Edit10;
  ui::Edit Edit11, Edit12;
  ui::Edit Edit13, Edit14;
  ui::Edit Edit15, Edit16;

  // The settings a scan reads for every file it considers, as last
  // published from the controls. A running scan holds its own reference.
  std::shared_ptr<const TScanSettingsSnapshot> ScanSettings() const { return snapshot_; }
  // Whether sub-folders are scanned (read once when a scan starts).
  bool Recursive() const { return CheckBox2.Checked(); }

  // Shows the dialog centred over `owner` until the user closes it.
  void ShowOver(HWND owner);

  void FormCreate();
  void FormClose();
  void CheckBox1Click();
  void CheckBox2Click();
  void CheckBox3Click();
  void cbSkipHiddenFilesClick();
  void cbSkipSystemFilesClick();
  void cbSkipBiggerFilesClick();
  void SpinEdit1Change();

 private:
  // Publishes the controls' settings to the scan.
  void Publish();
  void StoreBool(const wchar_t* name, const ui::CheckBox& box);
  void LoadBool(const wchar_t* name, ui::CheckBox& box);

  TSettingsLocation settings_;
  std::shared_ptr<TScanSettingsSnapshot> snapshot_;
};

// The Filters dialog while it exists.
extern TFrmOutputFormat* FrmOutputFormat;

}  // namespace korvane
