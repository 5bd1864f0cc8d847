// The Compare Files tab: tells on a worker thread whether two files have the
// same MD5 digest, and answers in green or red.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/PageControl.h"

namespace korvane {

class TCompareFilesTab {
 public:
  explicit TCompareFilesTab(ui::TabSheet& page);
  TCompareFilesTab(const TCompareFilesTab&) = delete;
  TCompareFilesTab& operator=(const TCompareFilesTab&) = delete;

  ui::Label Label21;
  ui::Edit LabeledEdit11;
  ui::Button Button3;
  ui::Label Label22;
  ui::Edit LabeledEdit12;
  ui::Button Button5;
  ui::Button Button6;
  ui::Label Label3;

  // The tab's drop rule, while no Compare runs: an existing file goes into
  // LabeledEdit12 when LabeledEdit11 holds text, else into LabeledEdit11.
  // True when it took the path.
  bool AcceptDrop(const std::wstring& path);

  void Button3Click();
  void Button5Click();
  void Button6Click();

 private:
  void ShowVerdict(uint32_t exitCode);
};

}  // namespace korvane
