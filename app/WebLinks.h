// The maker's web pages and the files shipped beside the program, opened
// with the shell's "open" verb. Nothing is reported when nothing opens.
#pragma once

#include <string>
#include <string_view>

namespace korvane {

inline constexpr std::wstring_view HomePageUrl = L"https://vellumark.example/";
inline constexpr std::wstring_view DonatePageUrl = L"https://vellumark.example/donate/";
inline constexpr std::wstring_view FacebookPageUrl = L"https://www.facebook.com/VellumarkKorvane";
inline constexpr std::wstring_view TwitterPageUrl = L"https://twitter.com/VellumarkKorvane";

// The address as a person reads it: without the scheme and the closing "/".
std::wstring WebAddressText(std::wstring_view url);

// Opens the page in the program the system uses for web addresses.
void OpenWebPage(std::wstring_view url);

// Opens the file `name` of `folder` in the program associated with its type,
// when it exists (a link to a file counts); otherwise does nothing.
void OpenFileBesideProgram(const std::wstring& folder, const std::wstring& name);

}  // namespace korvane
