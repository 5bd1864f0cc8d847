#include "ops/TabParts.h"

#include "ops/SelectFileDialog.h"
#include "settings/LanguageVar.h"
#include "settings/ProcessState.h"

namespace korvane {

void PrepareAnswer(ui::Label& answer) {
  answer.SetFont(answer.Font().WithBold());
  answer.SetVisible(false);
}

void BrowseFileInto(std::wstring& path, ui::Edit& field) {
  const std::wstring title = SetLanguageVar(L"SELECT_FILE", L"Select file...");
  if (SelectFileDialog(path, title)) {
    field.SetText(path);
  } else {
    path.clear();
  }
}

bool TakeDrop(const ui::Control& run, bool fits, const std::wstring& path, ui::Edit& field) {
  if (!run.Enabled() || !fits) return false;
  FilePath1 = path;
  field.SetText(path);
  return true;
}

}  // namespace korvane
