// One input for the line template: decodes arbitrary bytes into a template
// and the facts of one file, and checks the expansion and the needs against
// a plain model that works on upper-cased copies. Shared by the libFuzzer
// target and the deterministic native test.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ops/LineTemplate.h"

namespace korvane::fuzz {

inline constexpr std::array<std::wstring_view, 9> kTemplateVariables = {
    L"%PATH%", L"%FILENAME%", L"%SIZE%",   L"%WSIZE%", L"%MD5%",
    L"%SHA1%", L"%SHA256%",   L"%SHA384%", L"%SHA512%"};

// The nine texts an input decodes into: the template, then the folder, the
// name, the size text and the five digest texts.
struct TemplateInput {
  std::array<std::wstring, 9> Texts;
  int64_t Size = 0;
};

// Bytes 0x00-0x47 write a variable (which one: the byte mod 9; its letter
// case: the byte div 9, one bit per letter), 0x48-0x4F a percent sign, 0x50
// moves on to the next text, 0x51 and 0x52 a dotless i and a full-width P,
// every other byte itself. The first byte, when there is one, also picks
// the size.
inline TemplateInput DecodeTemplateInput(const uint8_t* data, size_t size) {
  TemplateInput in;
  if (size > 0) in.Size = int64_t{data[0]} * 0x10000000LL - 7;
  size_t text = 0;
  for (size_t i = 0; i < size; ++i) {
    const uint8_t b = data[i];
    std::wstring& out = in.Texts[text];
    if (b < 0x48) {
      const unsigned lowerBits = b / 9u;
      unsigned letter = 0;
      for (wchar_t c : kTemplateVariables[b % 9]) {
        if (c >= L'A' && c <= L'Z' && ((lowerBits >> (letter++ % 3)) & 1u) != 0) c += 32;
        out.push_back(c);
      }
    } else if (b < 0x50) {
      out.push_back(L'%');
    } else if (b == 0x50) {
      if (text + 1 < in.Texts.size()) ++text;
    } else if (b == 0x51) {
      out.push_back(L'\x0131');
    } else if (b == 0x52) {
      out.push_back(L'\xFF30');
    } else {
      out.push_back(static_cast<wchar_t>(b));
    }
  }
  return in;
}

inline std::wstring UpperLatin(std::wstring_view text) {
  std::wstring upper(text);
  for (wchar_t& c : upper) {
    if (c >= L'a' && c <= L'z') c -= 32;
  }
  return upper;
}

// The expansion done the plain way: each variable in turn, found in an
// upper-cased copy of the line.
inline std::wstring ModelExpansion(const TemplateInput& in) {
  const std::wstring size = std::to_wstring(in.Size);
  std::wstring line = in.Texts[0];
  for (size_t v = 0; v < kTemplateVariables.size(); ++v) {
    const std::wstring& value = v < 2 ? in.Texts[v + 1] : v == 2 ? size : in.Texts[v];
    const std::wstring upper = UpperLatin(line);
    std::wstring next;
    size_t from = 0;
    for (size_t at = upper.find(kTemplateVariables[v]); at != std::wstring::npos;
         at = upper.find(kTemplateVariables[v], from)) {
      next += line.substr(from, at - from);
      next += value;
      from = at + kTemplateVariables[v].size();
    }
    next += line.substr(from);
    line = std::move(next);
  }
  return line;
}

// The first broken promise, or null when the input keeps them all.
inline const char* CheckLineTemplateInput(const uint8_t* data, size_t size) {
  const TemplateInput in = DecodeTemplateInput(data, size);
  const std::wstring& tmpl = in.Texts[0];
  TLineFacts facts;
  facts.Folder = in.Texts[1];
  facts.Name = in.Texts[2];
  facts.Size = in.Size;
  facts.SizeText = in.Texts[3];
  for (size_t k = 0; k < kDigestKinds; ++k) facts.Digests[k] = in.Texts[4 + k];

  const std::wstring line = ExpandLineTemplate(tmpl, facts);
  if (line != ModelExpansion(in)) return "expansion differs from the model";
  if (tmpl.find(L'%') == std::wstring::npos && line != tmpl)
    return "text without variables changed";

  const std::wstring upper = UpperLatin(tmpl);
  const TTemplateNeeds needs = TemplateNeeds(tmpl);
  const auto has = [&upper](std::wstring_view v) { return upper.find(v) != std::wstring::npos; };
  if (!needs.Kinds[0] || needs.Kinds[1] != has(L"%SHA1%") || needs.Kinds[2] != has(L"%SHA256%") ||
      needs.Kinds[3] != has(L"%SHA384%") || needs.Kinds[4] != has(L"%SHA512%") ||
      needs.SizeText != has(L"%WSIZE%")) {
    return "needs differ from the variables present";
  }
  // Replacing a variable by itself only changes the letter case of matches.
  for (std::wstring_view v : kTemplateVariables) {
    if (UpperLatin(ReplaceAllIgnoringCase(tmpl, v, v)) != upper)
      return "self-replacement changed text";
  }
  return nullptr;
}

}  // namespace korvane::fuzz
