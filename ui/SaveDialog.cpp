#include "ui/SaveDialog.h"

// Needs <windows.h> first.
#include <commdlg.h>

#include <vector>

#include "ui/Application.h"
#include "ui/Seam.h"

namespace korvane::ui {

namespace {

// Room for the longest path the system takes.
constexpr size_t kPathRoom = 32768;

Seam<bool(SaveDialog&)>& SaveSeam() {
  static Seam<bool(SaveDialog&)> seam;
  return seam;
}

Seam<bool(OpenDialog&)>& OpenSeam() {
  static Seam<bool(OpenDialog&)> seam;
  return seam;
}

bool SystemFileDialog(FileDialog& dialog, bool save) {
  const std::wstring filter = SystemFilter(dialog.Filter);
  std::vector<wchar_t> name(kPathRoom, L'\0');
  dialog.FileName.copy(name.data(), kPathRoom - 1);
  OPENFILENAMEW info{};
  info.lStructSize = sizeof info;
  info.hwndOwner = Application::ActiveWindow();
  info.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
  info.nFilterIndex = dialog.FilterIndex;
  info.lpstrFile = name.data();
  info.nMaxFile = static_cast<DWORD>(name.size());
  info.lpstrInitialDir = dialog.InitialDir.empty() ? nullptr : dialog.InitialDir.c_str();
  info.lpstrTitle = dialog.Title.empty() ? nullptr : dialog.Title.c_str();
  info.lpstrDefExt = dialog.DefaultExt.empty() ? nullptr : dialog.DefaultExt.c_str();
  info.Flags = dialog.Options | (save ? 0 : OFN_FILEMUSTEXIST);
  if (!(save ? ::GetSaveFileNameW(&info) : ::GetOpenFileNameW(&info))) return false;
  dialog.FileName = name.data();
  dialog.FilterIndex = info.nFilterIndex;
  return true;
}

}  // namespace

bool SaveDialog::Execute() {
  if (const auto& replacement = SaveSeam().Current()) return replacement(*this);
  return SystemFileDialog(*this, true);
}

bool OpenDialog::Execute() {
  if (const auto& replacement = OpenSeam().Current()) return replacement(*this);
  return SystemFileDialog(*this, false);
}

OpenDialogFunction ReplaceOpenDialog(OpenDialogFunction replacement) {
  return OpenSeam().Replace(std::move(replacement));
}

SaveDialogFunction ReplaceSaveDialog(SaveDialogFunction replacement) {
  return SaveSeam().Replace(std::move(replacement));
}

std::wstring SystemFilter(std::wstring_view filter) {
  if (filter.empty()) return {};
  std::wstring result(filter);
  for (wchar_t& c : result) {
    if (c == L'|') c = L'\0';
  }
  result.push_back(L'\0');
  result.push_back(L'\0');
  return result;
}

}  // namespace korvane::ui
