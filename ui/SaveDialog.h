// The system's dialog for naming a file to save, owned by the window the
// user works in. Tests put a function of their own in its place.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

namespace korvane::ui {

class SaveDialog {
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

  // True when the user confirmed a name; false when cancelled (FileName is
  // then unchanged).
  bool Execute();
};

using SaveDialogFunction = std::function<bool(SaveDialog& dialog)>;

// Puts `replacement` in the system dialog's place (an empty function puts the
// system's back) and returns what was there before.
SaveDialogFunction ReplaceSaveDialog(SaveDialogFunction replacement);

// The filter as the system takes it: each part ended by a NUL, and one more
// NUL at the end.
std::wstring SystemFilter(std::wstring_view filter);

}  // namespace korvane::ui
