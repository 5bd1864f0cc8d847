// The Verify Checksum tab: checks one file against an MD5 value that the user
// types or pastes, on a worker thread, and answers in green or red.
#pragma once

#include <functional>
#include <string>

#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/PageControl.h"

namespace korvane {

class TVerifyChecksumTab {
 public:
  explicit TVerifyChecksumTab(ui::TabSheet& page);
  TVerifyChecksumTab(const TVerifyChecksumTab&) = delete;
  TVerifyChecksumTab& operator=(const TVerifyChecksumTab&) = delete;

  ui::Label Label6;
  ui::Edit LabeledEdit13;
  ui::Button Button7;
  ui::Label Label20;
  ui::Edit LabeledEdit14;
  ui::Button Button16;
  ui::Button Button9;
  ui::Label Label4;
  // Opens the window that checks the other kinds and checksum files, with
  // this tab's file and digest (OnOpenCheckSums, which the main window sets).
  ui::LinkLabel lnkCheckSums;

  std::function<void(const std::wstring& file, const std::wstring& digest)> OnOpenCheckSums;

  // The tab's drop rule: an existing file goes into LabeledEdit13 while no
  // Verify runs. True when it took the path.
  bool AcceptDrop(const std::wstring& path);

  void Button7Click();
  void Button9Click();
  void Button16Click();
  void lnkCheckSumsClick();

 private:
  void ShowVerdict();
};

}  // namespace korvane
