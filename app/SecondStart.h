// A second start of the program while an instance runs: the file that its
// command line names is handed to the running instance over the program's
// mailslot, in the message the Explorer library sends (a checksum file in
// the message that opens it in the Check checksums window), and the second
// process ends without a window of its own.
#pragma once

#include <windows.h>

#include <string_view>

#include "settings/SettingsLocation.h"

namespace korvane {

enum class THandOver {
  Done,        // handed over, or nothing named to hand over
  NoReceiver,  // no process reads the mailslot: the instance has ended
  Failed,      // the mailslot did not take the message
};

// The exit code of a second start whose file could not be handed over.
inline constexpr UINT kHandOverFailedExitCode = 1;

// Hands what `commandLine` names (HandOverRequest), its path made whole
// against this process's current folder, to the process that reads the
// mailslot `mailslotName`; the running instance's window is first allowed
// to come to the front.
THandOver HandOverToRunningInstance(std::wstring_view commandLine, std::string_view mailslotName);

// Tells the user that the file that `commandLine` names could not be handed
// to the running instance, in the language that the settings at `settings`
// name.
void ShowHandOverFailure(std::wstring_view commandLine, const TSettingsLocation& settings);

}  // namespace korvane
