// The system's dialogs for naming a file to save and for picking a file to
// open, owned by the window the user works in. Tests put a function of their
// own in their place.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

namespace korvane::ui {

class FileDialog {
 public:
  std::wstring Title;
  // Description and pattern pairs, each part ended by "|" but the last:
  // "Log File (*.log)|*.log".
  std::wstring Filter;
  // Added to a name typed without one ("log", no dot).
  std::wstring DefaultExt;
  std::wstring InitialDir;
  // The name the dialog starts with; after Execute, the chosen path.
  std::wstring FileName;
  // OFN_ flags, none by default.
  DWORD Options = 0;
  // The filter shown first, from 1; after Execute, the one the user chose.
  DWORD FilterIndex = 1;
};

class SaveDialog : public FileDialog {
 public:
  // True when the user confirmed a name; false when cancelled (FileName is
  // then unchanged).
  bool Execute();
};

// Takes paths of any length; OFN_FILEMUSTEXIST is always added.
class OpenDialog : public FileDialog {
 public:
  // True when the user picked a file; false when cancelled (FileName is then
  // unchanged).
  bool Execute();
};

using SaveDialogFunction = std::function<bool(SaveDialog& dialog)>;

// Puts `replacement` in the system dialog's place (an empty function puts the
// system's back) and returns what was there before.
SaveDialogFunction ReplaceSaveDialog(SaveDialogFunction replacement);

using OpenDialogFunction = std::function<bool(OpenDialog& dialog)>;
OpenDialogFunction ReplaceOpenDialog(OpenDialogFunction replacement);

// The filter as the system takes it: each part ended by a NUL, and one more
// NUL at the end.
std::wstring SystemFilter(std::wstring_view filter);

}  // namespace korvane::ui
