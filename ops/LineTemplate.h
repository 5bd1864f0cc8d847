// The folder scan's line template: which digests a template asks for, and
// the line it gives for one file.
//
// Variables, replaced one after the other in this order, each step working on
// the result of the step before, every occurrence, letter case ignored:
//   %PATH% %FILENAME% %SIZE% %WSIZE%, then each kind's variable in the order
//   of the kinds (%MD5% %SHA1% %SHA256% %SHA384% %SHA512%)
// A variable that appears inside an earlier replacement (a folder named %MD5%)
// is therefore replaced by a later step. Everything else is copied unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "hash/DigestKind.h"

namespace korvane {

// What a template needs computed for each file. MD5 is always computed.
struct TTemplateNeeds {
  TDigestSet Kinds = OnlyDigestKind(TDigestKind::MD5);
  bool SizeText = false;  // %WSIZE%

  bool operator==(const TTemplateNeeds&) const = default;
};

// Each need is set when its variable (each kind's Variable) occurs in the
// template in any letter case, as the replacement matches it: "%sha1%" asks
// for the SHA-1 digest just as "%SHA1%" does.
TTemplateNeeds TemplateNeeds(std::wstring_view Template);

// The facts about one file that the variables stand for.
struct TLineFacts {
  std::wstring_view Folder;  // the folder as the scan formed it, ending in one backslash
  std::wstring_view Name;    // the name with its extension, without folder
  int64_t Size = 0;
  std::wstring_view SizeText;  // FormatFileSize of Size
  // The digest text of each kind, empty when not computed.
  std::array<std::wstring_view, kDigestKinds> Digests;
};

// The line for one file.
std::wstring ExpandLineTemplate(std::wstring_view Template, const TLineFacts& Facts);

// Every occurrence of `Pattern` in `Text`, matched with the letters A to Z
// and a to z taken alike, replaced by `Replacement`, scanning left to right;
// the replacement text is not searched again.
std::wstring ReplaceAllIgnoringCase(std::wstring_view Text, std::wstring_view Pattern,
                                    std::wstring_view Replacement);

}  // namespace korvane
