#include "sum/SumText.h"

#include <cstdio>

#include "win32/StringConv.h"

namespace korvane {
namespace {

// Characters no shell treats specially anywhere in a word.
bool IsPlain(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
         c == L'%' || c == L'+' || c == L',' || c == L'-' || c == L'.' || c == L'/' || c == L']' ||
         c == L'_' || c == L'@';
}

bool IsControl(wchar_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F); }

// Whether the character at `At` of `Name` needs the name quoted.
bool NeedsQuotes(std::wstring_view Name, size_t At) {
  const wchar_t c = Name[At];
  if (IsPlain(c)) return false;
  if (c >= 0x80 && !IsControl(c)) return false;
  if (c == L'#' || c == L'~') return At == 0;
  if (c == L'{' || c == L'}') return Name.size() == 1;
  return true;
}

void AppendControl(std::wstring& Out, wchar_t c) {
  switch (c) {
    case L'\a':
      Out += L"\\a";
      return;
    case L'\b':
      Out += L"\\b";
      return;
    case L'\f':
      Out += L"\\f";
      return;
    case L'\n':
      Out += L"\\n";
      return;
    case L'\r':
      Out += L"\\r";
      return;
    case L'\t':
      Out += L"\\t";
      return;
    case L'\v':
      Out += L"\\v";
      return;
    default:
      break;
  }
  // The character's UTF-8 bytes in octal.
  const std::string bytes = WideToUtf8(std::wstring_view(&c, 1));
  for (const char b : bytes) {
    wchar_t octal[8];
    std::swprintf(octal, 8, L"\\%03o", static_cast<unsigned>(static_cast<unsigned char>(b)));
    Out += octal;
  }
}

std::wstring Counted(uint64_t Count, std::wstring_view One, std::wstring_view Many) {
  return std::to_wstring(Count) + L" " + std::wstring(Count == 1 ? One : Many);
}

}  // namespace

std::wstring QuoteForMessage(std::wstring_view Name) {
  if (Name.empty()) return L"''";
  bool quote = false;
  bool singleQuote = false;
  bool control = false;
  bool doubleQuotable = true;  // nothing but plain characters, blanks and single quotes
  for (size_t i = 0; i < Name.size(); ++i) {
    const wchar_t c = Name[i];
    if (!NeedsQuotes(Name, i)) continue;
    quote = true;
    if (c == L'\'') {
      singleQuote = true;
    } else if (IsControl(c)) {
      control = true;
      doubleQuotable = false;
    } else if (c != L' ' && c != L'#' && c != L'~' && c != L'{' && c != L'}' && c != L':') {
      doubleQuotable = false;
    }
  }
  if (!quote) return std::wstring(Name);
  if (singleQuote && doubleQuotable && !control) return L"\"" + std::wstring(Name) + L"\"";
  std::wstring out = L"'";
  for (const wchar_t c : Name) {
    if (c == L'\'') {
      out += L"'\\''";
    } else if (IsControl(c)) {
      out += L"'$'";
      AppendControl(out, c);
      out += L"''";
    } else {
      out += c;
    }
  }
  out += L"'";
  return out;
}

std::wstring CheckResultName(std::wstring_view Name) {
  if (Name.find(L'\n') == std::wstring_view::npos) return std::wstring(Name);
  std::wstring out = L"\\";
  for (const wchar_t c : Name) {
    if (c == L'\\') {
      out += L"\\\\";
    } else if (c == L'\n') {
      out += L"\\n";
    } else if (c == L'\r') {
      out += L"\\r";
    } else {
      out += c;
    }
  }
  return out;
}

std::wstring JsonString(std::wstring_view Text) {
  std::wstring out = L"\"";
  for (size_t i = 0; i < Text.size(); ++i) {
    const wchar_t c = Text[i];
    switch (c) {
      case L'"':
        out += L"\\\"";
        continue;
      case L'\\':
        out += L"\\\\";
        continue;
      case L'\n':
        out += L"\\n";
        continue;
      case L'\r':
        out += L"\\r";
        continue;
      case L'\t':
        out += L"\\t";
        continue;
      case L'\b':
        out += L"\\b";
        continue;
      case L'\f':
        out += L"\\f";
        continue;
      default:
        break;
    }
    bool lone = false;
    if constexpr (sizeof(wchar_t) == 2) {
      if (c >= 0xD800 && c <= 0xDBFF) {
        lone = i + 1 == Text.size() || Text[i + 1] < 0xDC00 || Text[i + 1] > 0xDFFF;
        if (!lone) {
          out += c;
          out += Text[++i];
          continue;
        }
      } else if (c >= 0xDC00 && c <= 0xDFFF) {
        lone = true;
      }
    } else {
      const auto code = static_cast<uint32_t>(c);
      lone = (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF;
    }
    if (c < 0x20 || lone) {
      wchar_t escaped[8];
      std::swprintf(escaped, 8, L"\\u%04x", static_cast<unsigned>(c) & 0xFFFF);
      out += escaped;
      continue;
    }
    out += c;
  }
  out += L"\"";
  return out;
}

std::wstring BadLinesWarning(uint64_t Count) {
  return Counted(Count, L"line is improperly formatted", L"lines are improperly formatted");
}

std::wstring UnreadWarning(uint64_t Count) {
  return Counted(Count, L"listed file could not be read", L"listed files could not be read");
}

std::wstring MismatchWarning(uint64_t Count) {
  return Counted(Count, L"computed checksum did NOT match", L"computed checksums did NOT match");
}

std::wstring_view FileErrorText(TFileError Error) {
  switch (Error) {
    case TFileError::NotFound:
      return L"No such file or directory";
    case TFileError::IsFolder:
      return L"Is a directory";
    case TFileError::Denied:
      return L"Permission denied";
    case TFileError::ReadFailed:
      return L"Input/output error";
    case TFileError::NameTooLong:
      return L"File name too long";
  }
  return L"Input/output error";
}

}  // namespace korvane
