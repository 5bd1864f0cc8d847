#include "ops/LineTemplate.h"

#include <array>
#include <utility>

namespace korvane {

namespace {

wchar_t FoldLatin(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c; }

bool MatchesAt(std::wstring_view Text, size_t At, std::wstring_view Pattern) {
  for (size_t i = 0; i < Pattern.size(); ++i) {
    if (FoldLatin(Text[At + i]) != FoldLatin(Pattern[i])) return false;
  }
  return true;
}

// The first position at or after `From` where `Pattern` matches, or npos.
size_t FindIgnoringCase(std::wstring_view Text, std::wstring_view Pattern, size_t From) {
  if (Pattern.empty() || Text.size() < Pattern.size()) return std::wstring_view::npos;
  for (size_t at = From; at <= Text.size() - Pattern.size(); ++at) {
    if (MatchesAt(Text, at, Pattern)) return at;
  }
  return std::wstring_view::npos;
}

bool Contains(std::wstring_view Text, std::wstring_view Pattern) {
  return FindIgnoringCase(Text, Pattern, 0) != std::wstring_view::npos;
}

}  // namespace

std::wstring ReplaceAllIgnoringCase(std::wstring_view Text, std::wstring_view Pattern,
                                    std::wstring_view Replacement) {
  std::wstring out;
  size_t copied = 0;
  for (size_t at = FindIgnoringCase(Text, Pattern, 0); at != std::wstring_view::npos;
       at = FindIgnoringCase(Text, Pattern, copied)) {
    out.append(Text.substr(copied, at - copied)).append(Replacement);
    copied = at + Pattern.size();
  }
  out.append(Text.substr(copied));
  return out;
}

TTemplateNeeds TemplateNeeds(std::wstring_view Template) {
  TTemplateNeeds needs;
  for (const TDigestKindRow& row : kDigestKindTable) {
    if (Contains(Template, row.Variable)) needs.Kinds[DigestKindIndex(row.Id)] = true;
  }
  needs.SizeText = Contains(Template, L"%WSIZE%");
  return needs;
}

std::wstring ExpandLineTemplate(std::wstring_view Template, const TLineFacts& Facts) {
  const std::wstring size = std::to_wstring(Facts.Size);
  std::array<std::pair<std::wstring_view, std::wstring_view>, 4 + kDigestKinds> steps = {{
      {L"%PATH%", Facts.Folder},
      {L"%FILENAME%", Facts.Name},
      {L"%SIZE%", size},
      {L"%WSIZE%", Facts.SizeText},
  }};
  for (size_t k = 0; k < kDigestKinds; ++k) {
    steps[4 + k] = {kDigestKindTable[k].Variable, Facts.Digests[k]};
  }
  std::wstring line(Template);
  for (const auto& [variable, value] : steps) {
    // Most templates name each variable once or not at all.
    if (Contains(line, variable)) line = ReplaceAllIgnoringCase(line, variable, value);
  }
  return line;
}

}  // namespace korvane
