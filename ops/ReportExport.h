// Saving a report through the save dialog, and copying a text to the
// clipboard: what the three Export buttons and the two Clipboard buttons do
// once their text is built.
#pragma once

#include <windows.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace korvane {

// The folder of a shell special folder (a CSIDL number) with a final
// backslash; empty when the system gives no path.
std::wstring GetSpecialFolderPath(int csidl);

// Shows the save dialog (title "Save file as...", the .log filter and
// default extension, the desktop as the start folder, `defaultName`) and
// writes `text` to the chosen file in the ANSI code page, replacing a file of
// that name without a question. A new name is accepted. A report that cannot
// be written whole leaves a file of that name as it was and shows the error
// box with the path and the system's reason. False when the user cancelled
// (silently) or the file could not be written.
bool ExportReport(std::wstring_view defaultName, std::wstring_view text);

// A file type offered after the .log one, with the bytes it writes.
struct TExportType {
  std::wstring Description;  // "SHA-256 checksums (*.sha256)"
  std::wstring Extension;    // "sha256", added to a name chosen without one
  // The bytes for the file at the path chosen.
  std::function<std::string(const std::wstring& path)> Bytes;
  // Called once the file is written whole, when given.
  std::function<void(const std::wstring& path)> Written;
};
// The same dialog with `more` types after the .log one, which stays the
// default; a file of another type gets its bytes as they stand.
bool ExportReport(std::wstring_view defaultName, std::wstring_view text,
                  std::span<const TExportType> more);

// Puts `text` on the clipboard as Unicode text, replacing what was there.
// Another program may hold the clipboard open for a moment: it is asked
// again for a short while; if it stays held, nothing changes and false is
// returned, without a message, as for every failed export.
bool PutClipboardText(HWND owner, std::wstring_view text);

}  // namespace korvane
