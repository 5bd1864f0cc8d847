// The text of a language key: every message and translated caption is
// fetched through it.
#pragma once

#include <string>

namespace korvane {

// The text of `key` in section "Language" of the language file in use
// (LanguageFile), or `englishDefault` when no file is in use, the file is
// missing, or it lacks the key. A key present with an empty value gives the
// empty text; at most 2047 characters of a value are used. Nothing is
// cached: every call looks at the file anew.
std::wstring SetLanguageVar(const std::wstring& key, const std::wstring& englishDefault);

}  // namespace korvane
