// The menu item's text from the program's language file, with a settings key
// and a language folder of the test's own.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "shellext/MenuCaption.h"
#include "tests/shellext/ShellTestSupport.h"

namespace {

using korvane::shellext::kDefaultCaption;
using korvane::shellext::LanguageSource;
using korvane::shellext::MenuCaption;

std::vector<unsigned char> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// UTF-16LE with its byte-order mark, as a language file may be saved.
std::vector<unsigned char> Utf16File(const std::wstring& text) {
  std::vector<unsigned char> bytes = {0xFF, 0xFE};
  for (const wchar_t c : text) {
    bytes.push_back(static_cast<unsigned char>(c & 0xFF));
    bytes.push_back(static_cast<unsigned char>(c >> 8));
  }
  return bytes;
}

class Caption : public ::testing::Test {
 protected:
  void SetUp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str()); }
  void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str()); }

  // Stores `name` as the language in use; nullopt stores nothing.
  void Choose(const std::optional<std::wstring>& name) {
    if (!name) return;
    ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, key_.c_str(), L"cbLang", REG_SZ, name->c_str(),
                                static_cast<DWORD>((name->size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }

  std::wstring Text() { return MenuCaption({HKEY_CURRENT_USER, key_, langs_ + L"\\"}); }

  shelltest::TempTree tree_;
  const std::wstring langs_ = tree_.Folder(L"Langs");
  const std::wstring key_ =
      L"Software\\KorvaneCaptionTest" + std::to_wstring(::GetCurrentProcessId());
};

TEST_F(Caption, ComesFromTheChosenLanguageFile) {
  tree_.File(L"Langs\\Deutsch.ini", Bytes("[Language]\r\nButton1.Caption=Durchsuchen\r\n"
                                          "ContextMenu.Caption=Pr\xfc"
                                          "fsummen mit Korvane\r\n"));
  tree_.File(L"Langs\\Nihongo.ini", Utf16File(L"[Language]\r\nContextMenu.Caption=\u30cf\u30c3"
                                              L"\u30b7\u30e5\r\n"));
  Choose(L"Deutsch");
  EXPECT_EQ(Text(),
            L"Pr\u00fc"
            L"fsummen mit Korvane");
  Choose(L"Nihongo");
  EXPECT_EQ(Text(), L"\u30cf\u30c3\u30b7\u30e5");
}

TEST_F(Caption, MatchesSectionAndKeyInAnyLetterCase) {
  tree_.File(L"Langs\\Lower.ini", Bytes("[language]\r\ncontextmenu.caption=lower case\r\n"));
  Choose(L"Lower");
  EXPECT_EQ(Text(), L"lower case");
}

// Each case: what the registry names, and the file's content ("" for no
// file); the English text follows in all of them.
TEST_F(Caption, IsEnglishWheneverTheLanguageGivesNoText) {
  struct Case {
    std::optional<std::wstring> Stored;
    std::string File;
    const char* Why;
  };
  const std::vector<Case> cases = {
      {std::nullopt, "", "no language stored"},
      {L"", "", "the empty name stored"},
      {L"Missing", "", "no such file"},
      {L"NoKey", "[Language]\r\nButton1.Caption=Browse\r\n", "no such key"},
      {L"Empty", "[Language]\r\nContextMenu.Caption=\r\n", "an empty text"},
      {L"Other", "[Other]\r\nContextMenu.Caption=Wrong section\r\n", "another section"},
      {L"..\\Outside", "[Language]\r\nContextMenu.Caption=Outside\r\n", "outside the folder"},
  };
  tree_.File(L"Outside.ini", Bytes("[Language]\r\nContextMenu.Caption=Outside\r\n"));
  for (const Case& c : cases) {
    SetUp();
    if (c.Stored && !c.File.empty() && c.Stored->find(L'\\') == std::wstring::npos) {
      tree_.File(L"Langs\\" + *c.Stored + L".ini", Bytes(c.File));
    }
    Choose(c.Stored);
    EXPECT_EQ(Text(), kDefaultCaption) << c.Why;
  }
}

TEST_F(Caption, IsEnglishWhenTheNamedFileIsAFolder) {
  tree_.Folder(L"Langs\\Folder.ini");
  Choose(L"Folder");
  EXPECT_EQ(Text(), kDefaultCaption);
}

}  // namespace
