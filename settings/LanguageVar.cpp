#include "settings/LanguageVar.h"

namespace korvane {

std::wstring SetLanguageVar(const std::wstring&, const std::wstring& englishDefault) {
  return englishDefault;
}

}  // namespace korvane
