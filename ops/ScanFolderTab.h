// The Scan Folder tab's controls: a folder, a file mask, and the output area
// that receives one line per file.
#pragma once

#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/PageControl.h"

namespace korvane {

class TScanFolderTab {
 public:
  explicit TScanFolderTab(ui::TabSheet& page);
  TScanFolderTab(const TScanFolderTab&) = delete;
  TScanFolderTab& operator=(const TScanFolderTab&) = delete;

  ui::Label Label10;
  ui::Edit edFolder;
  ui::Button Button10;
  ui::Label Label11;
  ui::Edit edFileMask;
  ui::Memo Memo1;
  ui::Button Button8;
  ui::Button Button14;
  ui::Button Button11;
  ui::Button Button12;
};

}  // namespace korvane
