// The language files shipped beside the program: each holds exactly the keys
// of English.ini, English.ini holds every key of the program with its English
// text, and every translated caption fits its control.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "hash/DigestKind.h"
#include "ops/CheckSumsForm.h"
#include "settings/AppFolder.h"
#include "settings/LanguageTable.h"
#include "tests/wine/dialogs_fixture.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/PageControl.h"
#include "win32/Dpi.h"

namespace korvane::testing {
namespace {

// The keys of section "Language", as the system's profile reader sees them.
std::vector<std::wstring> KeysOf(const std::wstring& file) {
  std::vector<wchar_t> buffer(65536, L'\0');
  const DWORD n = ::GetPrivateProfileStringW(L"Language", nullptr, L"", buffer.data(),
                                             static_cast<DWORD>(buffer.size()), file.c_str());
  std::vector<std::wstring> keys;
  for (DWORD i = 0; i < n;) {
    std::wstring key(buffer.data() + i);
    i += static_cast<DWORD>(key.size()) + 1;
    if (!key.empty()) keys.push_back(key);
  }
  return keys;
}

std::string Bytes(const std::wstring& file, size_t count) {
  std::string bytes(count, '\0');
  HANDLE h = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  DWORD read = 0;
  ::ReadFile(h, bytes.data(), static_cast<DWORD>(count), &read, nullptr);
  ::CloseHandle(h);
  bytes.resize(read);
  return bytes;
}

TEST(LanguageFilesTest, TenLanguagesAreShippedInUtf16WithAByteOrderMark) {
  const std::vector<std::wstring> expected = {
      L"Chinese (Simplified)", L"English", L"French", L"German", L"Italian", L"Japanese", L"Polish",
      L"Portuguese (Brazil)",  L"Russian", L"Spanish"};
  EXPECT_EQ(ShippedLanguages(), expected);
  for (const std::wstring& name : ShippedLanguages()) {
    EXPECT_EQ(Bytes(ShippedFolder() + name + L".ini", 2), "\xFF\xFE") << name.size();
  }
}

TEST(LanguageFilesTest, EnglishHoldsEveryKeyWithItsEnglishText) {
  const std::wstring english = ShippedFolder() + L"English.ini";
  // First the language's own name for the language list, then every text.
  std::vector<std::wstring> tableKeys = {L"LanguageName"};
  for (auto texts : {WindowTexts(), MessageTexts()}) {
    for (const TLanguageEntry& entry : texts) {
      tableKeys.emplace_back(entry.Key);
      wchar_t value[2048] = {};
      ::GetPrivateProfileStringW(L"Language", std::wstring(entry.Key).c_str(), L"<missing>", value,
                                 2048, english.c_str());
      EXPECT_EQ(std::wstring(value), entry.Default)
          << std::string(entry.Key.begin(), entry.Key.end());
    }
  }
  EXPECT_EQ(KeysOf(english), tableKeys);
}

TEST(LanguageFilesTest, EachLanguageNamesItselfInItsOwnTongue) {
  const std::pair<std::wstring, std::wstring> names[] = {
      {L"Chinese (Simplified)", L"\u7B80\u4F53\u4E2D\u6587"},
      {L"English", L"English"},
      {L"French", L"Fran\u00E7ais"},
      {L"German", L"Deutsch"},
      {L"Italian", L"Italiano"},
      {L"Japanese", L"\u65E5\u672C\u8A9E"},
      {L"Polish", L"Polski"},
      {L"Portuguese (Brazil)", L"Portugu\u00EAs (Brasil)"},
      {L"Russian", L"\u0420\u0443\u0441\u0441\u043A\u0438\u0439"},
      {L"Spanish", L"Espa\u00F1ol"},
  };
  ASSERT_EQ(std::size(names), ShippedLanguages().size());
  for (const auto& [file, own] : names) {
    EXPECT_EQ(TFrmSettings::LanguageOwnName(ShippedFolder() + file + L".ini", L"<none>"), own)
        << file.size();
  }
}

TEST(LanguageFilesTest, EveryLanguageHoldsExactlyTheKeysOfEnglish) {
  const std::vector<std::wstring> english = KeysOf(ShippedFolder() + L"English.ini");
  ASSERT_FALSE(english.empty());
  const std::set<std::wstring> wanted(english.begin(), english.end());
  for (const std::wstring& name : ShippedLanguages()) {
    const std::vector<std::wstring> keys = KeysOf(ShippedFolder() + name + L".ini");
    EXPECT_EQ(keys.size(), english.size()) << "duplicates or gaps in " << name.size();
    EXPECT_EQ(std::set<std::wstring>(keys.begin(), keys.end()), wanted) << name.size();
  }
}

// The width a caption has to itself in its control, or -1 when the control
// sizes itself to any text (menus, window captions).
int RoomFor(const ui::Captioned& target) {
  auto* control = dynamic_cast<const ui::Control*>(&target);
  if (control == nullptr) return -1;
  const RECT r = control->BoundsRect();
  const int width = r.right - r.left;
  const UINT dpi = control->OwnerForm().Dpi();
  if (dynamic_cast<const ui::CheckBox*>(control) != nullptr) {
    return width - SystemMetricForDpi(SM_CXMENUCHECK, dpi) - ScaleForDpi(4, dpi);
  }
  if (dynamic_cast<const ui::Button*>(control) != nullptr) return width - ScaleForDpi(8, dpi);
  if (auto* label = dynamic_cast<const ui::Label*>(control)) {
    if (!label->AutoSize()) return width;
    // A label grows to its text: it must still end inside its parent.
    RECT parent{};
    ::GetClientRect(::GetParent(control->Handle()), &parent);
    return parent.right - r.left;
  }
  return -1;
}

int TextWidth(const ui::Control& control, const std::wstring& text) {
  HFONT font = control.OwnerForm().Fonts().Get(control.Font());
  // The "&" of an access key only underlines the letter after it.
  return ui::MeasureText(font, text, true).cx;
}

// Every caption of every shipped language fits its control in every window
// at the windows' present DPI. Every window of the program is made: a text
// for a window or a part that is not there fails.
void ExpectEveryCaptionFits(TFrmSettings& settings) {
  int measured = 0;
  for (const std::wstring& name : ShippedLanguages()) {
    LanguageFile = ShippedFolder() + name + L".ini";
    settings.SetLanguage();
    for (const TLanguageEntry& entry : WindowTexts()) {
      if (entry.Kind != TTextKind::Caption) continue;
      const std::string key(entry.Key.begin(), entry.Key.end());
      ui::Form* form = ui::Application::FindForm(entry.Form);
      EXPECT_NE(form, nullptr) << key << ": no such window";
      if (form == nullptr) continue;
      ui::Captioned* target = form->FindCaptioned(entry.Target);
      EXPECT_NE(target, nullptr) << key << ": no such part of its window";
      if (target == nullptr) continue;
      const int room = RoomFor(*target);
      if (room < 0) continue;
      const auto& control = dynamic_cast<const ui::Control&>(*target);
      const int width = TextWidth(control, target->Caption());
      // Fonts under Wine stand in for the real ones: a tenth to spare.
      EXPECT_LE(width * 11, room * 10)
          << key << " in language " << std::string(name.begin(), name.end()) << ": " << width
          << " of " << room;
      ++measured;
    }
  }
  EXPECT_GT(measured, 40 * 10);
}

// Runs at the screen's DPI: 96 in the ordinary run, 144 and 192 in the runs
// whose prefix has that LogPixels.
using CaptionFitTest = DialogsTest;

TEST_F(CaptionFitTest, EveryTranslatedCaptionFitsItsControlWithAMargin) {
  CreateEveryWindow();
  ExpectEveryCaptionFits(*settings);
}

// The same after each window was told that it moved to a screen of another
// DPI.
TEST_F(CaptionFitTest, EveryTranslatedCaptionFitsAfterTheWindowsMoveToAnotherDpi) {
  CreateEveryWindow();
  for (const UINT dpi : {144u, 192u}) {
    SCOPED_TRACE(dpi);
    for (ui::Form* form : EveryWindow()) {
      ::SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), 0);
      ASSERT_EQ(form->Dpi(), dpi);
    }
    ExpectEveryCaptionFits(*settings);
  }
}

// The Check window's checksum-file label names the extension of each kind's
// checksum file, in the order of the kinds, as made without a language, with
// the table's English text, and in every shipped language: the texts are
// whole sentences of each language (with its own list separator), so they
// are checked against the kinds rather than built from them.
using ChecksumFileLabelTest = DialogsTest;

void ExpectNamesEveryKind(const std::wstring& caption, const std::string& where) {
  size_t from = 0;
  for (size_t i = 0; i < kDigestKinds; ++i) {
    const std::wstring extension(ChecksumFileExtension(DigestKindAt(i)));
    const size_t at = caption.find(extension, from);
    EXPECT_NE(at, std::wstring::npos)
        << where << ": " << std::string(extension.begin(), extension.end());
    if (at != std::wstring::npos) from = at + extension.size();
  }
}

TEST_F(ChecksumFileLabelTest, NamesTheChecksumFileOfEveryKindInEveryLanguage) {
  {
    const TFrmCheckSums bare;  // no Settings dialog yet: the window's own text
    ExpectNamesEveryKind(bare.Label3.Caption(), "without a language");
  }
  CreateEveryWindow();
  ui::Form* check = ui::Application::FindForm(L"FrmCheckSums");
  ASSERT_NE(check, nullptr);
  ui::Captioned* label = check->FindCaptioned(L"Label3");
  ASSERT_NE(label, nullptr);
  LanguageFile.clear();
  settings->SetLanguage();
  ExpectNamesEveryKind(label->Caption(), "English of the table");
  for (const std::wstring& name : ShippedLanguages()) {
    LanguageFile = ShippedFolder() + name + L".ini";
    settings->SetLanguage();
    ExpectNamesEveryKind(label->Caption(), std::string(name.begin(), name.end()));
  }
  LanguageFile.clear();
}

}  // namespace
}  // namespace korvane::testing
