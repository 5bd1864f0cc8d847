// Choosing and applying a language: the language list, the choice at start,
// the text lookup and the live switch of every translated window.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "settings/LanguageVar.h"
#include "tests/wine/dialogs_fixture.h"

namespace korvane::testing {
namespace {

using LanguageTest = DialogsTest;

TEST_F(LanguageTest, WithoutALanguageFolderTheListIsEmptyAndEnglishIsShown) {
  CreateAll();
  EXPECT_EQ(settings->cbLang.ItemCount(), 0);
  EXPECT_EQ(settings->cbLang.ItemIndex(), -1);
  EXPECT_TRUE(RegValueExists(settings_.Root, settings_.Path, L"cbLang"));
  EXPECT_EQ(StoredLanguage(), L"");
  EXPECT_EQ(LanguageFile, LangsFolder() + L".ini");
  EXPECT_EQ(main->TabSheet1.Caption(), L" File Checksum ");
  EXPECT_EQ(main->TabSheet5.Caption(), L" Scan Folder  ");
  EXPECT_EQ(main->FileChecksum.Button1.Caption(), L"&Browse...");
  EXPECT_EQ(about->Label4.Caption(), L"Follow us on Twitter \u00BB");
  EXPECT_EQ(settings->Caption(), L"Settings");
}

TEST_F(LanguageTest, EnglishIsChosenFirstAndAnotherLanguageSwitchesEveryWindowAtOnce) {
  WriteLanguage(L"English", L"TabSheet1.Caption=File Checksum\r\n");
  WriteLanguage(L"Test",
                L"TabSheet1.Caption=Datei\r\nFile1.Caption=Datei-Menu\r\n"
                L"imgDonate.Hint=Spenden\r\nFrmAbout.Caption=Info\r\n"
                L"FrmAbout.Label5.Caption=Facebook\r\nFrmSettings.Caption=Optionen\r\n"
                L"FrmSettings.CheckBox3.Caption=Klein starten\r\n"
                L"FrmOutputFormat.Caption=Filter\r\n"
                L"FrmOutputFormat.CheckBox2.Caption=Auch Unterordner\r\n"
                L"FrmOutputFormat.Label4.Caption=Anpassen\r\n");
  CreateAll();
  ASSERT_EQ(settings->cbLang.ItemCount(), 2);
  ASSERT_GE(settings->cbLang.ItemIndex(), 0);
  EXPECT_EQ(settings->cbLang.Item(settings->cbLang.ItemIndex()), L"English");
  EXPECT_EQ(StoredLanguage(), L"English");

  PickLanguage(IndexOf(L"Test"));
  EXPECT_EQ(StoredLanguage(), L"Test");
  EXPECT_EQ(LanguageFile, LangsFolder() + L"Test.ini");
  EXPECT_EQ(main->TabSheet1.Caption(), L" Datei ");
  EXPECT_EQ(main->File1.Caption(), L"Datei-Menu");
  EXPECT_EQ(main->imgDonate.Hint(), L"Spenden");
  EXPECT_EQ(about->Caption(), L"Info");
  EXPECT_EQ(about->Label5.Caption(), L"Facebook \u00BB");
  EXPECT_EQ(settings->Caption(), L"Optionen");
  EXPECT_EQ(settings->CheckBox3.Caption(), L"Klein starten");
  EXPECT_EQ(filters->Caption(), L"Filter");
  EXPECT_EQ(filters->CheckBox2.Caption(), L"Auch Unterordner");
  EXPECT_EQ(filters->TabSheet1.Caption(), L" Anpassen ");
  // A key the file lacks puts back its English text.
  EXPECT_EQ(main->TabSheet7.Caption(), L" Verify Checksum ");

  PickLanguage(IndexOf(L"English"));
  EXPECT_EQ(main->File1.Caption(), L"&File");
  EXPECT_EQ(about->Caption(), L"About");
  EXPECT_EQ(filters->Caption(), L"Filters");
  EXPECT_EQ(filters->TabSheet1.Caption(), L" Customize Scanning ");
  EXPECT_EQ(StoredLanguage(), L"English");
}

TEST_F(LanguageTest, TheStoredLanguageIsChosenAtStartByItsExactName) {
  WriteLanguage(L"English", L"");
  WriteLanguage(L"Test", L"Exit1.Caption=Ende\r\n");
  RegWriteString(settings_.Root, settings_.Path, L"cbLang", L"Test");
  CreateAll();
  EXPECT_EQ(settings->cbLang.Item(settings->cbLang.ItemIndex()), L"Test");
  EXPECT_EQ(main->Exit1.Caption(), L"Ende");

  // Another letter case is another name: nothing is selected and the stored
  // name is replaced by the empty text.
  settings.reset();
  RegWriteString(settings_.Root, settings_.Path, L"cbLang", L"TEST");
  settings = std::make_unique<TFrmSettings>(settings_, AppFolder(), handler_);
  EXPECT_EQ(settings->cbLang.ItemIndex(), -1);
  EXPECT_EQ(StoredLanguage(), L"");
  EXPECT_EQ(main->Exit1.Caption(), L"E&xit");
}

TEST_F(LanguageTest, AStoredLanguageWhoseFileIsGoneSelectsNothing) {
  WriteLanguage(L"English", L"Exit1.Caption=Quit\r\n");
  RegWriteString(settings_.Root, settings_.Path, L"cbLang", L"Gone");
  CreateAll();
  EXPECT_EQ(settings->cbLang.ItemIndex(), -1);
  EXPECT_EQ(StoredLanguage(), L"");
  EXPECT_EQ(main->Exit1.Caption(), L"E&xit");
}

TEST_F(LanguageTest, ANameDifferingFromEnglishInCaseIsListedAsItIsAndNotChosen) {
  WriteLanguage(L"english", L"Exit1.Caption=Quit\r\n");
  CreateAll();
  ASSERT_EQ(settings->cbLang.ItemCount(), 1);
  EXPECT_EQ(settings->cbLang.Item(0), L"english");
  EXPECT_EQ(settings->cbLang.ItemIndex(), -1);
  EXPECT_EQ(StoredLanguage(), L"");
  EXPECT_EQ(main->Exit1.Caption(), L"E&xit");
}

TEST_F(LanguageTest, AFolderNamedLikeALanguageFileIsListedAndGivesTheEnglishTexts) {
  WriteLanguage(L"English", L"Exit1.Caption=Quit\r\n");
  folder_.MakeFolder(L"Langs\\Folder.ini");
  CreateAll();
  ASSERT_EQ(settings->cbLang.ItemCount(), 2);
  const int index = IndexOf(L"Folder");
  ASSERT_GE(index, 0);
  EXPECT_EQ(main->Exit1.Caption(), L"Quit");
  PickLanguage(index);
  EXPECT_EQ(StoredLanguage(), L"Folder");
  EXPECT_EQ(main->Exit1.Caption(), L"E&xit");
}

TEST_F(LanguageTest, TheListNamesEachLanguageInItsOwnTongueAndStoresItsFileName) {
  WriteLanguage(L"English", L"LanguageName=English\r\n");
  WriteLanguage(L"German", L"LanguageName=Deutsch\r\nExit1.Caption=&Beenden\r\n");
  WriteLanguage(L"Japanese", L"LanguageName=\u65E5\u672C\u8A9E\r\n");
  WriteLanguage(L"Unnamed", L"Exit1.Caption=Quit\r\n");
  WriteLanguage(L"Blank", L"LanguageName=\r\n");
  RegWriteString(settings_.Root, settings_.Path, L"cbLang", L"German");
  CreateAll();
  ASSERT_EQ(settings->cbLang.ItemCount(), 5);
  std::set<std::wstring> shown;
  for (int i = 0; i < settings->cbLang.ItemCount(); ++i) shown.insert(settings->cbLang.Item(i));
  EXPECT_EQ(shown, (std::set<std::wstring>{L"English", L"Deutsch", L"\u65E5\u672C\u8A9E",
                                           L"Unnamed", L"Blank"}));
  // The stored file name still chooses its language, shown by its own name.
  ASSERT_GE(settings->cbLang.ItemIndex(), 0);
  EXPECT_EQ(settings->cbLang.Item(settings->cbLang.ItemIndex()), L"Deutsch");
  EXPECT_EQ(main->Exit1.Caption(), L"&Beenden");
  EXPECT_EQ(StoredLanguage(), L"German");

  // Picking an entry stores and loads its file, not the name it shows.
  PickLanguage(IndexOf(L"Japanese"));
  EXPECT_EQ(settings->cbLang.Item(settings->cbLang.ItemIndex()), L"\u65E5\u672C\u8A9E");
  EXPECT_EQ(StoredLanguage(), L"Japanese");
  EXPECT_EQ(LanguageFile, LangsFolder() + L"Japanese.ini");
  PickLanguage(IndexOf(L"Unnamed"));
  EXPECT_EQ(main->Exit1.Caption(), L"Quit");
  EXPECT_EQ(StoredLanguage(), L"Unnamed");
  EXPECT_EQ(settings->LanguageAt(-1), L"");
  EXPECT_EQ(settings->LanguageAt(settings->cbLang.ItemCount()), L"");
}

TEST_F(LanguageTest, SizeUnitsTheStringLengthAndTheSizeLimitsUnitFollowTheLanguage) {
  WriteLanguage(L"English", L"");
  WriteLanguage(L"French",
                L"SIZE_BYTES=octets\r\nSIZE_KB=Ko\r\nSIZE_MB=Mo\r\nSIZE_GB=Go\r\n"
                L"STRING_LENGTH=%COUNT% caract\u00E8res\r\n"
                L"FrmOutputFormat.LabelMBs.Caption=Mo\r\n");
  const std::wstring file = AppFolder() + L"size.bin";
  TempFolder::WriteAt(file, std::string(35974, 'x'));
  CreateAll();
  // What the three places show in the language chosen.
  const auto shown = [&] {
    main->StringHash.Edit2.SetText(L"abc");
    main->StringHash.Button4Click();
    main->FileChecksum.Edit1.SetText(file);
    main->FileChecksum.Button13Click();
    ::PostMessageW(filters->Handle(), WM_CLOSE, 0, 0);
    main->ScanFolder.Button11Click();
    return std::vector<std::wstring>{main->FileChecksum.edCalculateFileSize.Text(),
                                     main->StringHash.edStringLength.Text(),
                                     filters->LabelMBs.Caption(), filters->Edit18.Text()};
  };
  EXPECT_EQ(shown(), (std::vector<std::wstring>{L"35.1 KB (35,974 bytes)", L"3 characters",
                                                L"MB(s)", L"35.1 KB (35,974 bytes)"}));
  PickLanguage(IndexOf(L"French"));
  EXPECT_EQ(shown(), (std::vector<std::wstring>{L"35.1 Ko (35,974 octets)", L"3 caract\u00E8res",
                                                L"Mo", L"35.1 Ko (35,974 octets)"}));
  PickLanguage(IndexOf(L"English"));
  EXPECT_EQ(shown(), (std::vector<std::wstring>{L"35.1 KB (35,974 bytes)", L"3 characters",
                                                L"MB(s)", L"35.1 KB (35,974 bytes)"}));
}

// What one line of a language file gives the caption of the Exit menu item.
struct LookupCase {
  const char* Name;
  std::wstring Entries;
  std::wstring Shown;
};

TEST_F(LanguageTest, OneLineOfTheFileAndWhatItShows) {
  const std::wstring longValue(3000, L'x');
  const LookupCase cases[] = {
      {"exact key", L"Exit1.Caption=Ende\r\n", L"Ende"},
      {"key in lower case", L"exit1.caption=Ende\r\n", L"Ende"},
      {"empty value", L"Exit1.Caption=\r\n", L""},
      {"missing key", L"Help1.Caption=Hilfe\r\n", L"E&xit"},
      {"value longer than 2047", L"Exit1.Caption=" + longValue + L"\r\n",
       longValue.substr(0, 2047)},
  };
  CreateAll();
  for (const LookupCase& c : cases) {
    WriteLanguage(L"Case", c.Entries);
    LanguageFile = LangsFolder() + L"Case.ini";
    settings->SetLanguage();
    EXPECT_EQ(main->Exit1.Caption(), c.Shown) << c.Name;
    EXPECT_EQ(settings->SetLanguageVar(L"Exit1.Caption", L"E&xit"), c.Shown) << c.Name;
  }
}

TEST_F(LanguageTest, TabsAndAboutLinksKeepTheirDecorationWhateverTheFileSays) {
  WriteLanguage(L"English",
                L"TabSheet5.Caption=Ordner\r\nTabSheet2.Caption=Text\r\n"
                L"FrmAbout.Label6.Caption=Spenden\r\nFrmAbout.Label4.Caption=\r\n"
                L"FrmOutputFormat.Label3.Caption=Format\r\n");
  CreateAll();
  EXPECT_EQ(main->TabSheet5.Caption(), L" Ordner  ");
  EXPECT_EQ(main->TabSheet2.Caption(), L" Text ");
  EXPECT_EQ(about->Label6.Caption(), L"Spenden \u00BB");
  EXPECT_EQ(about->Label4.Caption(), L" \u00BB");
  EXPECT_EQ(filters->TabSheet2.Caption(), L" Format ");
}

TEST_F(LanguageTest, AFileEditedWhileTheProgramRunsIsSeenByTheNextLookup) {
  WriteLanguage(L"English", L"WAIT=Un momento\r\n");
  CreateAll();
  EXPECT_EQ(SetLanguageVar(L"WAIT", L"Wait..."), L"Un momento");
  WriteLanguage(L"English", L"WAIT=Einen Moment\r\nAbout1.Caption=Info\r\n");
  EXPECT_EQ(SetLanguageVar(L"WAIT", L"Wait..."), L"Einen Moment");
  settings->SetLanguage();
  EXPECT_EQ(main->About1.Caption(), L"Info");
  ::DeleteFileW((LangsFolder() + L"English.ini").c_str());
  EXPECT_EQ(SetLanguageVar(L"WAIT", L"Wait..."), L"Wait...");
}

TEST_F(LanguageTest, NoLanguageFileInUseGivesTheDefault) {
  EXPECT_EQ(LanguageFile, L"");
  EXPECT_EQ(SetLanguageVar(L"WAIT", L"Wait..."), L"Wait...");
}

TEST_F(LanguageTest, LangNameFromFileDropsTheFolderAndTheExtension) {
  EXPECT_EQ(TFrmSettings::LangNameFromFile(L"German.ini"), L"German");
  EXPECT_EQ(TFrmSettings::LangNameFromFile(L"C:\\Langs\\Portuguese (Brazil).ini"),
            L"Portuguese (Brazil)");
  EXPECT_EQ(TFrmSettings::LangNameFromFile(L"x.y.ini"), L"x.y");
}

}  // namespace
}  // namespace korvane::testing
