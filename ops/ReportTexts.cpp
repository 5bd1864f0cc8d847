#include "ops/ReportTexts.h"

#include "hash/DigestKind.h"

namespace korvane {

namespace {

void AppendLine(std::wstring& Out, std::wstring_view Label, std::wstring_view Value) {
  Out.append(Label).append(Value).append(L"\r\n");
}

std::wstring StringLines(const TStringReportFields& Fields, std::wstring_view DigestLabelEnd) {
  std::wstring out;
  AppendLine(out, L"String: ", Fields.String);
  AppendLine(out, L"String length: ", Fields.Length);
  for (size_t i = 0; i < kDigestKinds; ++i) {
    out.append(DigestKindName(DigestKindAt(i)))
        .append(DigestLabelEnd)
        .append(Fields.Digests[i])
        .append(L"\r\n");
  }
  return out;
}

}  // namespace

std::wstring_view NamePart(std::wstring_view Path) {
  const size_t cut = Path.find_last_of(L"\\:");
  return cut == std::wstring_view::npos ? Path : Path.substr(cut + 1);
}

std::wstring FileReportDefaultName(std::wstring_view PathField) {
  return std::wstring(NamePart(PathField)).append(kFileReportSuffix);
}

std::wstring FileReportText(const TFileReportFields& Fields) {
  std::wstring out;
  AppendLine(out, L"File: ", NamePart(Fields.FilePath));
  AppendLine(out, L"File size: ", Fields.SizeText);
  for (size_t i = 0; i < kDigestKinds; ++i) {
    if (!Fields.Checked[i]) continue;
    out.append(DigestKindName(DigestKindAt(i)))
        .append(L" checksum: ")
        .append(Fields.Digests[i])
        .append(L"\r\n");
  }
  return out;
}

std::wstring StringReportText(const TStringReportFields& Fields) {
  return StringLines(Fields, L" checksum: ");
}

std::wstring StringClipboardText(const TStringReportFields& Fields) {
  return StringLines(Fields, L" checksum value: ");
}

std::wstring_view TrimBlanks(std::wstring_view Text) {
  const auto blank = [](wchar_t c) { return c <= L' '; };
  while (!Text.empty() && blank(Text.front())) Text.remove_prefix(1);
  while (!Text.empty() && blank(Text.back())) Text.remove_suffix(1);
  return Text;
}

bool IsBlankText(std::wstring_view Text) { return TrimBlanks(Text).empty(); }

std::wstring NameSample(std::span<const std::wstring> Names, size_t Shown,
                        std::wstring_view MorePattern) {
  std::wstring text;
  for (size_t i = 0; i < Names.size() && i < Shown; ++i) {
    if (i > 0) text += L", ";
    text += Names[i];
  }
  if (Names.size() > Shown) {
    text += L' ';
    text += FillIn(MorePattern, {std::to_wstring(Names.size() - Shown)});
  }
  return text;
}

std::wstring FillIn(std::wstring_view Pattern, std::initializer_list<std::wstring_view> Values) {
  std::wstring text;
  auto value = Values.begin();
  for (size_t at = 0; at < Pattern.size();) {
    const size_t mark = Pattern.find(L"%s", at);
    if (mark == std::wstring_view::npos || value == Values.end()) {
      text.append(Pattern.substr(at));
      break;
    }
    text.append(Pattern.substr(at, mark - at)).append(*value++);
    at = mark + 2;
  }
  return text;
}

}  // namespace korvane
