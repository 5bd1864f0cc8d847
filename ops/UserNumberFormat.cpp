#include "ops/UserNumberFormat.h"

#include <windows.h>

#include <optional>
#include <utility>

#include "settings/LanguageVar.h"
#include "win32/SrwLock.h"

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

SrwLock& UnitsLock() {
  static SrwLock lock;
  return lock;
}

SizeUnits& Published() {
  static SizeUnits units;
  return units;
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

SizeUnits LanguageSizeUnits() {
  SizeUnits units;
  units.Bytes = SetLanguageVar(L"SIZE_BYTES", units.Bytes);
  units.KB = SetLanguageVar(L"SIZE_KB", units.KB);
  units.MB = SetLanguageVar(L"SIZE_MB", units.MB);
  units.GB = SetLanguageVar(L"SIZE_GB", units.GB);
  return units;
}

void PublishSizeUnits() {
  SizeUnits units = LanguageSizeUnits();
  const SrwLock::Exclusive hold(UnitsLock());
  Published() = std::move(units);
}

std::wstring FormatFileSize(int64_t size) {
  SizeUnits units;
  {
    const SrwLock::Shared hold(UnitsLock());
    units = Published();
  }
  return FormatFileSize(size, UserNumberSeparators(), units);
}

}  // namespace korvane
