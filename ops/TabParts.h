// What the tabs that take one file each share: the hidden bold answer, the
// browse button that fills a field, and the drop of a path onto the tab.
#pragma once

#include <string>

#include "ui/Control.h"
#include "ui/Edit.h"
#include "ui/Label.h"

namespace korvane {

// The answer label of a check: bold, and hidden until there is an answer.
void PrepareAnswer(ui::Label& answer);

// Browses for a file: the chosen path goes into `path` and `field`; a
// cancelled dialog empties `path` and leaves the field as it was.
void BrowseFileInto(std::wstring& path, ui::Edit& field);

// A path dropped on the tab, which `run` (the tab's main button) starts the
// work on: taken while `run` is enabled and the path is one the tab takes
// (`fits`), into FilePath1 and `field`. False when not taken.
bool TakeDrop(const ui::Control& run, bool fits, const std::wstring& path, ui::Edit& field);

}  // namespace korvane
