// The one place where a registry error reaches the user: it ends the
// operation that raised it (a step of a window's creation handler, an event
// handler) and is shown in an error message box; the program goes on.
#pragma once

#include <windows.h>

#include <initializer_list>

#include "settings/uRegistryFunctions.h"
#include "win32/FunctionRef.h"

namespace korvane {

// Runs the steps of a window's creation handler in order. When a step raises
// ERegistry, its text is shown in an error message box owned by `owner` (may
// be NULL before any window exists) and the steps after it are skipped, so
// the controls they would have set keep their design state; the window and
// the program go on. Any other exception passes through. True when every
// step ran to its end.
//
//   RunCreationSteps(Handle(), {[&] { RecordProgramPath(); }, [&] { RestoreChoices(); }});
bool RunCreationSteps(HWND owner, std::initializer_list<FunctionRef<void()>> steps);

// The same for one operation, such as an event handler that stores a
// setting: true when it ran to its end, false when a registry error ended it
// and was shown.
bool RunShowingRegistryError(HWND owner, FunctionRef<void()> operation);

// The error message box for a registry error: caption "Error", warning icon,
// OK button, owned by `owner`. Returns when the user has closed it.
void ShowRegistryError(HWND owner, const ERegistry& error);

}  // namespace korvane
