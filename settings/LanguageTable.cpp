#include "settings/LanguageTable.h"

namespace korvane {

namespace {

using enum TDecoration;
using enum TTextKind;

constexpr std::wstring_view kMain = L"Form1";
constexpr std::wstring_view kSettings = L"FrmSettings";
constexpr std::wstring_view kFilters = L"FrmOutputFormat";
constexpr std::wstring_view kAbout = L"FrmAbout";
constexpr std::wstring_view kCheckSums = L"FrmCheckSums";

constexpr TLanguageEntry kWindowTexts[] = {
    {L"File1.Caption", L"&File", kMain, L"File1"},
    {L"OpenChangelog1.Caption", L"Open &Changelog", kMain, L"OpenChangelog1"},
    {L"OpenEULA1.Caption", L"Open &EULA", kMain, L"OpenEULA1"},
    {L"Exit1.Caption", L"E&xit", kMain, L"Exit1"},
    {L"Help1.Caption", L"&Help", kMain, L"Help1"},
    {L"Homepage1.Caption", L"&Homepage", kMain, L"Homepage1"},
    {L"About1.Caption", L"&About", kMain, L"About1"},
    {L"Settings1.Caption", L"&Settings", kMain, L"Settings1"},
    {L"Configure1.Caption", L"&Configure", kMain, L"Configure1"},
    {L"TabSheet1.Caption", L"File Checksum", kMain, L"TabSheet1", TabBlanks},
    {L"TabSheet2.Caption", L"String Hash", kMain, L"TabSheet2", TabBlanks},
    {L"TabSheet3.Caption", L"Compare Files", kMain, L"TabSheet3", TabBlanks},
    {L"TabSheet5.Caption", L"Scan Folder", kMain, L"TabSheet5", TabBlanksWide},
    {L"TabSheet7.Caption", L"Verify Checksum", kMain, L"TabSheet7", TabBlanks},
    {L"Label10.Caption", L"Select f&older to scan:", kMain, L"Label10"},
    {L"Label11.Caption", L"File &mask:", kMain, L"Label11"},
    {L"Button8.Caption", L"S&can", kMain, L"Button8"},
    {L"Button14.Caption", L"S&top", kMain, L"Button14"},
    {L"Button11.Caption", L"F&ilters", kMain, L"Button11"},
    {L"Button12.Caption", L"&Export", kMain, L"Button12"},
    {L"Button6.Caption", L"&Compare", kMain, L"Button6"},
    {L"Label21.Caption", L"Select the fi&rst file:", kMain, L"Label21"},
    {L"Label22.Caption", L"Select the seco&nd file:", kMain, L"Label22"},
    {L"Button9.Caption", L"&Verify", kMain, L"Button9"},
    {L"Button16.Caption", L"&Paste", kMain, L"Button16"},
    {L"Label6.Caption", L"Se&lect file to verify:", kMain, L"Label6"},
    {L"Label20.Caption", L"&Write MD5 checksum here:", kMain, L"Label20"},
    {L"lnkCheckSums.Caption", L"SHA-256, SHA-512 or a checksum file\u2026", kMain, L"lnkCheckSums"},
    {L"Label2.Caption", L"&Insert string to compute hash checksum:", kMain, L"Label2"},
    {L"Button4.Caption", L"&Generate", kMain, L"Button4"},
    {L"Label12.Caption", L"String &length:", kMain, L"Label12"},
    {L"Button2.Caption", L"&Export", kMain, L"Button2"},
    {L"Label13.Caption", L"&MD5 checksum:", kMain, L"Label13"},
    {L"Label14.Caption", L"SHA&1 checksum:", kMain, L"Label14"},
    {L"Label15.Caption", L"SHA&256 checksum:", kMain, L"Label15"},
    {L"Label16.Caption", L"SHA&384 checksum:", kMain, L"Label16"},
    {L"Label17.Caption", L"SHA&512 checksum:", kMain, L"Label17"},
    {L"Label1.Caption", L"Se&lect file to compute hash checksum:", kMain, L"Label1"},
    {L"Button1.Caption", L"&Browse...", kMain, L"Button1"},
    {L"Button15.Caption", L"&Export", kMain, L"Button15"},
    {L"Label5.Caption", L"File si&ze:", kMain, L"Label5"},
    {L"cbMD5.Caption", L"&MD5 checksum:", kMain, L"cbMD5"},
    {L"cbSHA1.Caption", L"SHA&1 checksum:", kMain, L"cbSHA1"},
    {L"cbSHA256.Caption", L"SHA&256 checksum:", kMain, L"cbSHA256"},
    {L"cbSHA384.Caption", L"SHA&384 checksum:", kMain, L"cbSHA384"},
    {L"cbSHA512.Caption", L"SHA&512 checksum:", kMain, L"cbSHA512"},
    {L"imgFacebookLike.Hint", L"Follow us on Facebook", kMain, L"imgFacebookLike", None, Hint},
    {L"imgDonate.Hint", L"Support this project", kMain, L"imgDonate", None, Hint},
    {L"FrmSettings.Label6.Caption", L"Select &language:", kSettings, L"Label6"},
    {L"FrmSettings.Caption", L"Settings", kSettings, kSettings},
    {L"FrmSettings.CheckBox1.Caption", L"Add to &Explorer Context Menu", kSettings, L"CheckBox1"},
    {L"FrmSettings.Button1.Caption", L"&Close", kSettings, L"Button1"},
    {L"FrmOutputFormat.Caption", L"Filters", kFilters, kFilters},
    {L"FrmOutputFormat.CheckBox2.Caption", L"&Recursively scan also sub-folders", kFilters,
     L"CheckBox2"},
    {L"FrmOutputFormat.CheckBox3.Caption", L"Scan only &valid PE files, such as EXE, SYS, DLL, etc",
     kFilters, L"CheckBox3"},
    {L"FrmOutputFormat.CheckBox1.Caption", L"Skip &empty files of 0 bytes", kFilters, L"CheckBox1"},
    {L"FrmOutputFormat.Label1.Caption", L"&Available variables:", kFilters, L"Label1"},
    {L"FrmOutputFormat.Label2.Caption", L"&Write your custom output format:", kFilters, L"Label2"},
    // These two keys carry label names but set the dialog's tabs.
    {L"FrmOutputFormat.Label3.Caption", L"Output Format", kFilters, L"TabSheet2", TabBlanks},
    {L"FrmOutputFormat.Label4.Caption", L"Customize Scanning", kFilters, L"TabSheet1", TabBlanks},
    {L"FrmOutputFormat.cbSkipHiddenFiles.Caption", L"Skip files marked as &hidden", kFilters,
     L"cbSkipHiddenFiles"},
    {L"FrmOutputFormat.cbSkipSystemFiles.Caption", L"Skip files marked as &system files", kFilters,
     L"cbSkipSystemFiles"},
    {L"FrmOutputFormat.cbSkipBiggerFiles.Caption", L"Skip files &bigger than N MBs in size",
     kFilters, L"cbSkipBiggerFiles"},
    {L"FrmAbout.Label4.Caption", L"Follow us on Twitter", kAbout, L"Label4", Chevron},
    {L"FrmAbout.Label5.Caption", L"Follow us on Facebook", kAbout, L"Label5", Chevron},
    {L"FrmAbout.Label6.Caption", L"Support this project", kAbout, L"Label6", Chevron},
    {L"FrmAbout.Caption", L"About", kAbout, kAbout},
    {L"Button18.Caption", L"&Clipboard", kMain, L"Button18"},
    {L"Button7.Caption", L"&Browse...", kMain, L"Button7"},
    {L"Button3.Caption", L"&Browse...", kMain, L"Button3"},
    {L"Button5.Caption", L"Br&owse...", kMain, L"Button5"},
    {L"Button17.Caption", L"&Clipboard", kMain, L"Button17"},
    {L"FrmSettings.CheckBox3.Caption", L"&Minimize application window when started manually",
     kSettings, L"CheckBox3"},
    // The Check checksums window and its menu item.
    {L"CheckSums1.Caption", L"Check SHA-256 or a checksum &file...", kMain, L"CheckSums1"},
    {L"FrmCheckSums.Caption", L"Check checksums", kCheckSums, L"FrmCheckSums"},
    {L"FrmCheckSums.Label1.Caption", L"&File to check:", kCheckSums, L"Label1"},
    {L"FrmCheckSums.Button1.Caption", L"&Browse...", kCheckSums, L"Button1"},
    {L"FrmCheckSums.Label2.Caption", L"Expected &digest (MD5, SHA-1, SHA-256, SHA-384 or SHA-512):",
     kCheckSums, L"Label2"},
    {L"FrmCheckSums.Button2.Caption", L"&Paste", kCheckSums, L"Button2"},
    {L"FrmCheckSums.Button3.Caption", L"C&heck file", kCheckSums, L"Button3"},
    {L"FrmCheckSums.Label3.Caption",
     L"&Checksum file (.md5, .sha1, .sha256, .sha384, .sha512, SUMS):", kCheckSums, L"Label3"},
    {L"FrmCheckSums.Button4.Caption", L"Bro&wse...", kCheckSums, L"Button4"},
    {L"FrmCheckSums.Button5.Caption", L"Check &list", kCheckSums, L"Button5"},
    {L"FrmCheckSums.Button6.Caption", L"&Stop", kCheckSums, L"Button6"},
    {L"FrmCheckSums.cbNetwork.Caption", L"Also check names on &network drives", kCheckSums,
     L"cbNetwork"},
    {L"FrmCheckSums.cbProblems.Caption", L"Show only p&roblems", kCheckSums, L"cbProblems"},
    {L"FrmCheckSums.Button7.Caption", L"E&xport", kCheckSums, L"Button7"},
    {L"FrmCheckSums.Button8.Caption", L"C&opy", kCheckSums, L"Button8"},
    {L"FrmCheckSums.Button9.Caption", L"Clos&e", kCheckSums, L"Button9"},
    {L"FrmCheckSums.lblFromClipboard.Caption", L"Digest taken from the clipboard", kCheckSums,
     L"lblFromClipboard"},
    // The unit after the Filters dialog's size limit.
    {L"FrmOutputFormat.LabelMBs.Caption", L"MB(s)", kFilters, L"LabelMBs"},
};
static_assert(std::size(kWindowTexts) == 91);

constexpr TLanguageEntry kMessageTexts[] = {
    {L"SELECT_FILE", L"Select file..."},
    {L"SELECT_FOLDER", L"Select folder"},
    {L"FILE_NOT_EXIST", L"The file does not exist."},
    {L"HASH_EMPTY", L"The hash field is empty."},
    {L"HASH_WRONG", L"The hash field is wrong. Use MD5 hash (32 characters)."},
    {L"WAIT", L"Wait..."},
    {L"MD5_CHECK_EQUAL", L"MD5 checksum is equal!"},
    {L"MD5_CHECK_DIFFERENT", L"MD5 checksum is different!"},
    {L"FILES_IDENTICAL", L"Files are identical !"},
    {L"FILES_DIFFERENT", L"Files are different !"},
    {L"DIR_NOT_FOUND", L"The folder does not exist."},
    {L"FILES", L"Files"},
    {L"TEXTAREA_EMPTY", L"Textarea is empty."},
    // A report that could not be written whole: its path, the system's reason.
    {L"REPORT_NOT_WRITTEN", L"The report could not be written to %s: %s"},
    // Answers of the tabs when a file cannot be read or a check cannot run.
    {L"FILE_UNREADABLE", L"The file cannot be read."},
    {L"FIRST_FILE_UNREADABLE", L"The first file cannot be read."},
    {L"SECOND_FILE_UNREADABLE", L"The second file cannot be read."},
    {L"FILES_UNREADABLE", L"Neither file can be read."},
    {L"CHECK_NOT_RUN", L"The check could not be run."},
    // Read by the Explorer library for its menu item.
    {L"ContextMenu.Caption", L"Checksum with Korvane"},
    // The Check checksums window.
    {L"CHECK_COLUMN_NAME", L"Name"},
    {L"CHECK_COLUMN_KIND", L"Kind"},
    {L"CHECK_COLUMN_RESULT", L"Result"},
    {L"CHECK_COLUMN_ACTUAL", L"Actual"},
    {L"CHECK_COLUMN_EXPECTED", L"Expected"},
    {L"CHECK_CSV_FILE_TYPE", L"CSV file, UTF-8"},
    {L"CHECK_PROGRESS_FILES", L"%s of %s files"},
    {L"CHECK_PROGRESS_RATE", L"%s MB/s"},
    {L"CHECK_PROGRESS_LEFT", L"%s left"},
    {L"CHECK_PROGRESS_FILE", L"Checking %s"},
    {L"CHECK_OK", L"OK"},
    {L"CHECK_FAILED", L"FAILED"},
    {L"CHECK_MISSING", L"MISSING"},
    {L"CHECK_UNREADABLE", L"UNREADABLE"},
    // A listed file that is not opened, and why (engine/ListedNamePolicy.h).
    {L"CHECK_NOT_CHECKED", L"not checked"},
    {L"CHECK_NOT_CHECKED_NETWORK", L"a network name"},
    {L"CHECK_NOT_CHECKED_DEVICE_PATH", L"a device path"},
    {L"CHECK_NOT_CHECKED_DEVICE", L"a device"},
    {L"CHECK_NOT_CHECKED_STREAM", L"an alternate data stream"},
    {L"CHECK_NOT_CHECKED_VOLUME", L"on a network, removable or unknown drive"},
    {L"CHECK_NOT_CHECKED_NOT_A_FILE", L"not a plain file"},
    {L"CHECK_BAD_LINE", L"bad line"},
    {L"CHECK_BAD_LINES", L"Bad lines"},
    {L"CHECK_MATCH", L"the checksums match"},
    {L"CHECK_NO_MATCH", L"the checksums do not match"},
    // The summary's counts beside the four results, and how a check ended
    // when it did not end complete; a row the check could not reach.
    {L"CHECK_NOT_CHECKED_COUNT", L"Not checked"},
    {L"CHECK_OUTSIDE_FOLDER", L"Outside the checksum file's folder"},
    {L"CHECK_STOPPED", L"Stopped"},
    {L"CHECK_NO_LINES", L"no properly formatted checksum lines found"},
    {L"CHECK_NOT_FINISHED", L"The check could not finish"},
    {L"CHECK_ROW_NOT_FINISHED", L"could not finish"},
    {L"DIGEST_WRONG",
     L"The digest is wrong. Use 32 (MD5), 40 (SHA-1), 64 (SHA-256), 96 (SHA-384) or 128 (SHA-512) "
     L"hexadecimal digits."},
    // A pasted block whose lines name other files than the chosen one: the names.
    {L"DIGEST_OTHER_NAMES",
     L"The pasted lines give digests for other files, not for this one: %s."},
    {L"SELECT_CHECKSUM_FILE", L"Select checksum file..."},
    {L"CHECKSUM_FILES", L"Checksum files"},
    // The file types of the Scan Folder tab's checksum files ("SHA-256 checksums").
    {L"CHECKSUMS_FILE_TYPE", L"%KIND% checksums"},
    // The files a scan could not read, left out of a checksum file: how many,
    // the file written, a few names "and N more".
    {L"CHECKSUMS_LEFT_OUT", L"%s files could not be read and were left out of %s: %s"},
    {L"CHECKSUMS_LEFT_OUT_MORE", L"and %s more"},
    // The unit words of a size text, "35.1 KB (35,974 bytes)".
    {L"SIZE_BYTES", L"bytes"},
    {L"SIZE_KB", L"KB"},
    {L"SIZE_MB", L"MB"},
    {L"SIZE_GB", L"GB"},
    // The String Hash tab's length field.
    {L"STRING_LENGTH", L"%COUNT% characters"},
    // A second start whose file the running instance did not take: the file.
    {L"HANDOVER_FAILED",
     L"Korvane is already running but did not take %s. Try again once it answers, or close it "
     L"and start Korvane again."},
};

}  // namespace

std::span<const TLanguageEntry> WindowTexts() { return kWindowTexts; }

std::span<const TLanguageEntry> MessageTexts() { return kMessageTexts; }

std::wstring Decorate(const TLanguageEntry& entry, const std::wstring& text) {
  switch (entry.Decoration) {
    case TDecoration::TabBlanks:
      return L" " + text + L" ";
    case TDecoration::TabBlanksWide:
      return L" " + text + L"  ";
    case TDecoration::Chevron:
      return text + L" \u00BB";
    case TDecoration::None:
      break;
  }
  return text;
}

}  // namespace korvane
