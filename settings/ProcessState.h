// The process-wide variables of the main window's unit. The user-interface
// thread writes them; a worker gets copies taken on that thread before it
// starts.
#pragma once

#include <string>

namespace korvane {

// The file being worked on: set from the command line, from drops and by
// the tabs.
extern std::wstring FilePath1;
// The second file of Compare Files.
extern std::wstring FilePath2;
// The MD5 digest text of the last Verify run.
extern std::wstring VerifyDigest;
// Set once, when the main window closes; every waiting loop stops at it.
extern bool AppClosing;
// Set by the first tick of Timer1, so that the start-up hash runs at most once.
extern bool StartupHashDone;
// The full path of the language file in use; empty until the Settings
// dialog has chosen the language at start-up. Written by that dialog only.
extern std::wstring LanguageFile;

// Puts every variable above back to its state at the start of the process
// (for windows made one after another in one process, as tests make them).
void ResetProcessState();

}  // namespace korvane
