// The Compare Files tab's controls: two files to compare by their MD5 digests.
#pragma once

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
};

}  // namespace korvane
