// The texts of the reports and of the clipboard copies, built from the tabs'
// fields as they stand. Every line ends in carriage return and line feed,
// the last one included.
#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace korvane {

inline constexpr std::wstring_view kFileReportSuffix = L"_File_Checksum";
inline constexpr std::wstring_view kStringReportName = L"String_Hash";
inline constexpr std::wstring_view kFolderReportName = L"Folder_Hash_Report";

// Everything after the last backslash or colon of a path.
std::wstring_view NamePart(std::wstring_view Path);

// The name the save dialog proposes for a file report: the name part of the
// path field followed by "_File_Checksum".
std::wstring FileReportDefaultName(std::wstring_view PathField);

// The File Checksum tab's fields; MD5, SHA-1, SHA-256, SHA-384, SHA-512 in
// that order for the check boxes and the digest fields.
struct TFileReportFields {
  std::wstring_view FilePath;  // the file whose size and digests follow
  std::wstring_view SizeText;
  std::array<bool, 5> Checked{};
  std::array<std::wstring_view, 5> Digests{};
};

// "File: " with the file's name part, "File size: ", then one
// "<NAME> checksum: " line per checked box. The file report and the file
// results on the clipboard alike.
std::wstring FileReportText(const TFileReportFields& Fields);

// The String Hash tab's fields; the digests in the order above.
struct TStringReportFields {
  std::wstring_view String;
  std::wstring_view Length;  // as the length field shows it, "3 characters"
  std::array<std::wstring_view, 5> Digests{};
};

// The seven lines of the string report: "String: ", "String length: ", then
// "<NAME> checksum: " for each of the five digests.
std::wstring StringReportText(const TStringReportFields& Fields);
// The same seven lines for the clipboard, whose digest labels end in
// "checksum value: ".
std::wstring StringClipboardText(const TStringReportFields& Fields);

// The text without its leading and trailing blanks and control characters
// (every character up to U+0020).
std::wstring_view TrimBlanks(std::wstring_view Text);

// True when the text holds nothing but characters up to U+0020: a folder
// report of such a text is refused.
bool IsBlankText(std::wstring_view Text);

// The first `Shown` of `Names`, separated by ", ", and when there are more,
// `MorePattern` (such as "and %s more") with the number of the others after
// a blank: "a, b, c and 2 more".
std::wstring NameSample(std::span<const std::wstring> Names, size_t Shown,
                        std::wstring_view MorePattern);

// `Pattern` with each "%s" replaced, from the left, by the next of `Values`
// (a "%s" beyond the values is kept as it is, and values put in are not
// searched again): "The report could not be written to %s: %s".
std::wstring FillIn(std::wstring_view Pattern, std::initializer_list<std::wstring_view> Values);

}  // namespace korvane
