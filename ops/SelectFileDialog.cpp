#include "ops/SelectFileDialog.h"

#include <windows.h>
// Needs <windows.h> first.
#include <shlobj.h>

#include "ui/FolderPicker.h"
#include "ui/Seam.h"

namespace korvane {

namespace {

ui::Seam<bool(std::wstring&, const std::wstring&)>& FileSeam() {
  static ui::Seam<bool(std::wstring&, const std::wstring&)> seam;
  return seam;
}

}  // namespace

bool SelectFileDialog(std::wstring& path, const std::wstring& title) {
  if (const auto& replacement = FileSeam().Current()) return replacement(path, title);
  return ui::ShellBrowseForFolder(path, title, BIF_BROWSEINCLUDEFILES);
}

SelectFileFunction ReplaceSelectFileDialog(SelectFileFunction replacement) {
  return FileSeam().Replace(std::move(replacement));
}

}  // namespace korvane
