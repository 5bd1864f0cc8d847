// Every window the program shows, each with the one function that makes it.
// The program makes its windows through this table alone (the agreement at
// the gate, the main window, the dialogs made at start-up, the windows made
// when asked for), so a window cannot be shown without a row here; the tests
// walk the same rows to reach every window.
#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "settings/AppFolder.h"
#include "settings/SettingsLocation.h"
#include "settings/uFrmSettings.h"
#include "ui/Form.h"
#include "win32/ProgramNames.h"

namespace korvane {

// Where the windows keep and find what they use: the program's own places by
// default; tests give scratch ones.
struct TWindowPlaces {
  // The process's command line, as the system gives it.
  std::wstring CommandLine;
  TSettingsLocation Settings = ProgramSettingsLocation();
  // The mailslot the main window listens on (none when empty).
  std::string MailslotName = std::string(kProgramMailslotName);
  // The program folder, ending in a backslash.
  std::wstring AppFolder = GetAppFolder();
  // The key that tells whether the Explorer library is registered.
  TSettingsLocation HandlerKey = ContextMenuHandlerLocation();
};

// When the program makes a window.
enum class TWindowTime {
  // Before any other, shown modally and gone before the main window.
  Gate,
  // The main window, the first that lives as long as the program.
  Main,
  // Right after the main window, in the order of the table.
  Start,
  // When the user asks for it.
  OnDemand,
};

struct TProgramWindow {
  // The form's designer name.
  std::wstring_view Name;
  TWindowTime Time;
  std::unique_ptr<ui::Form> (*Make)(const TWindowPlaces& places);
};

// The rows, the main window's first.
std::span<const TProgramWindow> ProgramWindows();

// The row of the window with designer name `name`; throws std::logic_error
// when there is none.
const TProgramWindow& ProgramWindow(std::wstring_view name);

// Makes the window named `name` through its row. Throws std::logic_error when
// the row makes no window, another window or one that is not a `T`.
std::unique_ptr<ui::Form> MakeProgramWindow(std::wstring_view name, const TWindowPlaces& places);
template <class T>
std::unique_ptr<T> MakeProgramWindow(std::wstring_view name, const TWindowPlaces& places) {
  std::unique_ptr<ui::Form> form = MakeProgramWindow(name, places);
  if (dynamic_cast<T*>(form.get()) == nullptr) {
    throw std::logic_error("a program window of another class");
  }
  return std::unique_ptr<T>(static_cast<T*>(form.release()));
}

// Makes the windows of the start-up, after the main window, in the order of
// the table.
std::vector<std::unique_ptr<ui::Form>> MakeStartWindows(const TWindowPlaces& places);

}  // namespace korvane
