// The Verify Checksum tab's controls: a file and the MD5 value it should have.
#pragma once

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
};

}  // namespace korvane
