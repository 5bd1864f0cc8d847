#include "ops/UserNumberFormat.h"

#include <windows.h>

#include <optional>

namespace korvane {

namespace {

std::optional<NumberSeparators>& Taken() {
  static std::optional<NumberSeparators> separators;
  return separators;
}

std::wstring LocaleText(LCTYPE type, const wchar_t* fallback) {
  wchar_t buffer[16] = {};
  const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer,
                                       static_cast<int>(std::size(buffer)));
  if (length <= 0) return fallback;
  return std::wstring(buffer, static_cast<size_t>(length - 1));
}

}  // namespace

void TakeUserNumberSeparators() {
  if (Taken()) return;
  NumberSeparators separators;
  separators.Thousands = LocaleText(LOCALE_STHOUSAND, L",");
  separators.Decimal = LocaleText(LOCALE_SDECIMAL, L".");
  Taken() = separators;
}

const NumberSeparators& UserNumberSeparators() {
  TakeUserNumberSeparators();
  return *Taken();
}

std::wstring FormatFileSize(int64_t size) { return FormatFileSize(size, UserNumberSeparators()); }

}  // namespace korvane
