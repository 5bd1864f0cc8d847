#include <gtest/gtest.h>

#include <string>

#include "win32/StringConv.h"

namespace {

// Wide text spelled as code points, so the table reads the same whatever the
// width of wchar_t.
std::wstring Wide(std::u32string_view points) {
  std::wstring out;
  for (char32_t c : points) {
    if (sizeof(wchar_t) == 2 && c >= 0x10000) {
      out += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<wchar_t>(c);
    }
  }
  return out;
}

TEST(Utf8Test, RoundTripsEveryEncodingLength) {
  struct Case {
    std::u32string_view wide;
    std::string_view utf8;
  };
  const Case cases[] = {
      {U"", ""},
      {U"abc", "abc"},
      {U"\u00E9", "\xC3\xA9"},
      {U"\u07FF\u0800", "\xDF\xBF\xE0\xA0\x80"},
      {U"\u20AC", "\xE2\x82\xAC"},
      {U"\uFFFF\U00010000", "\xEF\xBF\xBF\xF0\x90\x80\x80"},
      {U"a\U0001F600b",
       "a\xF0\x9F\x98\x80"
       "b"},
      {U"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(korvane::WideToUtf8(Wide(c.wide)), c.utf8);
    EXPECT_EQ(korvane::Utf8ToWide(c.utf8), Wide(c.wide));
  }
}

TEST(Utf8Test, MalformedInputBecomesReplacementCharacters) {
  struct Case {
    std::string_view utf8;
    std::u32string_view wide;
  };
  const Case cases[] = {
      {"\x80"
       "a",
       U"\uFFFDa"},                   // stray continuation byte
      {"\xC0\xAF", U"\uFFFD\uFFFD"},  // C0 is never a lead byte
      {"\xE0\x80\xAF"
       "a",
       U"\uFFFDa"},                     // overlong three-byte form
      {"\xED\xA0\x80", U"\uFFFD"},      // encoded surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD"},  // beyond U+10FFFF
      {"\xE2\x82", U"\uFFFD"},          // cut off at the end
      {"\xE2\x82"
       "a",
       U"\uFFFDa"},         // cut off before a character
      {"\xF5", U"\uFFFD"},  // no such lead byte
  };
  for (const Case& c : cases) EXPECT_EQ(korvane::Utf8ToWide(c.utf8), Wide(c.wide)) << c.utf8;
}

TEST(Utf8Test, LoneSurrogateBecomesReplacementCharacter) {
  std::wstring text = L"a";
  text += static_cast<wchar_t>(0xD800);
  text += L"b";
  EXPECT_EQ(korvane::WideToUtf8(text),
            "a\xEF\xBF\xBD"
            "b");
}

}  // namespace
