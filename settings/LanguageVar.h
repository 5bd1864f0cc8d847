// The text of a language key: every message and translated caption is
// fetched through it.
#pragma once

#include <string>

namespace korvane {

// The text of `key` in the language in use, or `englishDefault` when no
// language file is in use, the file is missing, or it lacks the key. Until
// the language files arrive no file is ever in use.
std::wstring SetLanguageVar(const std::wstring& key, const std::wstring& englishDefault);

}  // namespace korvane
