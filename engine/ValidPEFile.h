// The folder scan's valid-PE test: a file that the system's loader accepts as
// an executable image, or failing that any file that begins with "MZ".
#pragma once

#include <string>

namespace korvane {

// Opens the file for reading and executing with read sharing and asks for an
// image section of it (SEC_IMAGE, PAGE_EXECUTE_READ). True when the section
// is created; otherwise HasMZSignature's answer. False when the file cannot
// be opened.
bool IsValidPEFile(const std::wstring& Path);

// True when the file opens for reading with read sharing and its first
// (up to) 64 bytes can be read and begin with "M" and "Z".
bool HasMZSignature(const std::wstring& Path);

}  // namespace korvane
