// The dark palette (apps set to dark in the registry, as Windows keeps it)
// and the switch between the palettes while the windows are open: every
// window of the program pictured through the screen's device context and
// checked at sample points (backgrounds dark, texts light, the answers at
// AA contrast against the pixels they are drawn on); and the high-contrast
// palette, where every colour is the system's.
#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>

#include "ops/AnswerLabel.h"
#include "tests/wine/theme_test_support.h"
#include "ui/Palette.h"

namespace korvane::testing {
namespace {

using ui::Palette;
using ui::Role;

double Luminance(COLORREF c) { return ui::RelativeLuminance(ui::ToRgb(c)); }
double Contrast(COLORREF a, COLORREF b) { return ui::ContrastRatio(ui::ToRgb(a), ui::ToRgb(b)); }

bool IsDark(COLORREF c) { return c != CLR_INVALID && Luminance(c) < 0.1; }
bool HasLight(const std::set<COLORREF>& colours) {
  for (COLORREF c : colours) {
    if (Luminance(c) > 0.6) return true;
  }
  return false;
}

// A point inside an edit field, clear of its text: the middle of its right end.
COLORREF FieldPixel(const Shot& shot, const ui::Control& field) {
  RECT r{};
  ::GetClientRect(field.Handle(), &r);
  return shot.At(field, r.right - 3, r.bottom / 2);
}

class ThemeDarkTest : public ThemeTest {
 protected:
  void TearDown() override {
    SetAppsUseLightTheme(true);
    Palette::Refresh();
    ThemeTest::TearDown();
  }

  void StartDark() {
    SetAppsUseLightTheme(false);
    Palette::Refresh();
    ASSERT_EQ(Palette::Current(), ui::Theme::Dark);
    CreateEvery();
  }

  // Every window in the dark palette, each pictured alone.
  void ExpectEveryWindowDark(const char* suffix) {
    const COLORREF face = Palette::Color(Role::Face);
    ASSERT_TRUE(IsDark(face));
    for (auto [name, form] : Forms()) {
      SCOPED_TRACE(name);
      form->Show();
      const Shot shot(*form, (name + suffix).c_str());
      ASSERT_TRUE(shot.Taken());
      EXPECT_EQ(Hex(shot.BackgroundOf(form->Handle())), Hex(face));
      EXPECT_TRUE(form->TitleBarDark());
      // Every label, check box and push button shows light text on dark.
      int texts = 0;
      for (ui::Control* control : form->Controls()) {
        if (!::IsWindowVisible(control->Handle()) || control->Text().empty()) continue;
        const bool label = dynamic_cast<ui::Label*>(control) != nullptr;
        const bool box = dynamic_cast<ui::CheckBox*>(control) != nullptr;
        const bool button = dynamic_cast<ui::Button*>(control) != nullptr;
        if (!label && !box && !button) continue;
        const std::string what(control->Name().begin(), control->Name().end());
        const std::set<COLORREF> colours = shot.ColoursIn(*control);
        if (dynamic_cast<ui::LinkLabel*>(control) != nullptr) {
          EXPECT_TRUE(colours.count(Palette::Color(Role::Link))) << what;
        } else if (!control->Enabled()) {
          EXPECT_TRUE(colours.count(Palette::Color(Role::DisabledText))) << what;
        } else {
          EXPECT_TRUE(HasLight(colours)) << what;
        }
        if (button) {
          EXPECT_EQ(Hex(shot.At(*control, 3, 3)), Hex(Palette::Color(Role::ButtonFace))) << what;
        } else {
          // On the dark background of its container.
          const auto& parent = dynamic_cast<const ui::Container&>(control->Parent());
          EXPECT_TRUE(colours.count(parent.BackgroundColor())) << what;
        }
        ++texts;
      }
      EXPECT_GT(texts, 1);
      form->Hide();
    }
  }
};

TEST_F(ThemeDarkTest, EveryWindowIsDarkWithLightTextWhenAppsAreSetToDark) {
  StartDark();
  ExpectEveryWindowDark("-dark");
  const COLORREF field = Palette::Color(Role::Field);
  {
    SCOPED_TRACE("main window");
    main->Show();
    const Shot shot(*main);
    EXPECT_EQ(Hex(shot.BackgroundOf(main->Panel1.Handle())), Hex(Palette::Color(Role::Header)));
    EXPECT_EQ(Hex(shot.BackgroundOf(main->TabSheet1.Handle())), Hex(Palette::Color(Role::Page)));
    // The header's pictures in their dark variants: no white round them.
    for (const ui::Image* picture : {&main->Image1, &main->imgDonate, &main->imgFacebookLike}) {
      EXPECT_EQ(Hex(shot.At(*picture, 0, 0)), Hex(Palette::Color(Role::Header)));
    }
    EXPECT_EQ(Hex(FieldPixel(shot, main->FileChecksum.edGenerateMD5FileChecksum)), Hex(field));
    EXPECT_EQ(Hex(FieldPixel(shot, main->FileChecksum.Edit1)), Hex(field));
    const ui::Gauge& bar = main->FileChecksum.Bar;
    EXPECT_EQ(Hex(shot.At(bar, 0, 0)), Hex(Palette::Color(Role::GaugeFrame)));
    EXPECT_EQ(Hex(shot.At(bar, 2, 3)), Hex(Palette::Color(Role::GaugeTrough)));
    EXPECT_TRUE(HasLight(shot.ColoursIn(bar, 1)));
    // The menu bar: dark, its titles light, their access keys found.
    MENUBARINFO barInfo{};
    barInfo.cbSize = sizeof barInfo;
    ASSERT_TRUE(::GetMenuBarInfo(main->Handle(), OBJID_MENU, 0, &barInfo));
    const RECT menuBar = barInfo.rcBar;
    const int middle = (menuBar.top + menuBar.bottom) / 2;
    EXPECT_EQ(Hex(shot.AtScreen(menuBar.right - 5, middle)), Hex(Palette::Color(Role::Face)));
    RECT title{};
    ASSERT_TRUE(::GetMenuItemRect(main->Handle(), main->MainMenu1.Handle(), 0, &title));
    bool lightTitle = false;
    for (int x = title.left; x < title.right; ++x) {
      for (int y = title.top; y < title.bottom; ++y) {
        lightTitle = lightTitle || Luminance(shot.AtScreen(x, y)) > 0.6;
      }
    }
    EXPECT_TRUE(lightTitle);
    EXPECT_EQ(::SendMessageW(main->Handle(), WM_MENUCHAR, L'h',
                             reinterpret_cast<LPARAM>(main->MainMenu1.Handle())),
              MAKELRESULT(2, MNC_EXECUTE));
    EXPECT_EQ(::SendMessageW(main->Handle(), WM_MENUCHAR, MAKEWPARAM(L'x', MF_POPUP),
                             reinterpret_cast<LPARAM>(main->File1.SubMenu())),
              MAKELRESULT(4, MNC_EXECUTE));
    // The tabs: dark, with light captions.
    for (int i = 0; i < main->PageControl1.PageCount(); ++i) {
      RECT tab{};
      TabCtrl_GetItemRect(main->PageControl1.Handle(), i, &tab);
      EXPECT_TRUE(IsDark(shot.At(main->PageControl1, tab.left + 3, tab.top + 4))) << i;
      bool light = false;
      for (int x = tab.left; x < tab.right && !light; ++x) {
        for (int y = tab.top; y < tab.bottom && !light; ++y) {
          light = Luminance(shot.At(main->PageControl1, x, y)) > 0.6;
        }
      }
      EXPECT_TRUE(light) << i;
    }
  }
  {
    SCOPED_TRACE("about box");
    about->Show();
    const Shot shot(*about);
    EXPECT_EQ(Hex(shot.BackgroundOf(about->Panel1.Handle())), Hex(Palette::Color(Role::Header)));
    EXPECT_TRUE(shot.ColoursIn(about->Label3).count(Palette::Color(Role::Link)));
    EXPECT_EQ(Hex(shot.At(about->Image1, 0, 0)), Hex(Palette::Color(Role::Header)));
    EXPECT_EQ(Hex(shot.At(about->Image4, 0, 0)), Hex(Palette::Color(Role::Face)));
    about->Hide();
  }
  {
    SCOPED_TRACE("filters and settings");
    filters->Show();
    const Shot fields(*filters);
    EXPECT_EQ(Hex(FieldPixel(fields, filters->SpinEdit1)), Hex(field));
    filters->Hide();
    settings->Show();
    const Shot list(*settings);
    RECT box{};
    ::GetClientRect(settings->cbLang.Handle(), &box);
    std::printf("dark samples: language box %s\n",
                Hex(list.At(settings->cbLang, 4, box.bottom / 2)).c_str());
    settings->Hide();
  }
  {
    SCOPED_TRACE("agreement and check checksums");
    eula->Show();
    const Shot text(*eula);
    RECT page{};
    ::GetClientRect(eula->RichEdit1.Handle(), &page);
    EXPECT_EQ(Hex(text.At(eula->RichEdit1, page.right - 3, 3)), Hex(field));
    EXPECT_TRUE(HasLight(text.ColoursIn(eula->RichEdit1)));
    eula->Hide();
    checkSums->lvResults.AddRow(L"a row");
    checkSums->Show();
    const Shot list(*checkSums);
    RECT r{};
    ::GetClientRect(checkSums->lvResults.Handle(), &r);
    EXPECT_EQ(Hex(list.At(checkSums->lvResults, r.right / 2, r.bottom - 3)), Hex(field));
    EXPECT_TRUE(HasLight(list.ColoursIn(checkSums->lvResults)));
    HWND header = ListView_GetHeader(checkSums->lvResults.Handle());
    RECT h{};
    ::GetClientRect(header, &h);
    EXPECT_TRUE(IsDark(list.At(header, 3, h.bottom / 2)));
    EXPECT_TRUE(IsDark(list.At(header, h.right - 3, h.bottom / 2)));
    checkSums->Hide();
  }
}

// The answers of Verify Checksum, Compare Files and Check checksums, in
// both palettes: the answer's colour is painted, and its contrast against
// the background pixels around it is measured (and printed, for the record).
TEST_F(ThemeDarkTest, AnswersReadAtAaContrastAgainstTheirActualBackground) {
  StartDark();
  struct Place {
    const char* Name;
    ui::Form* Form;
    ui::Label* Label;
    int Page;  // of the main window's tabs, or -1
  };
  const Place places[] = {
      {"verify", main.get(), &main->VerifyChecksum.Label4, 1},
      {"compare", main.get(), &main->CompareFiles.Label3, 2},
      {"checksums", checkSums.get(), &checkSums->lblAnswer, -1},
  };
  for (const bool dark : {true, false}) {
    if (!dark) {
      SetAppsUseLightTheme(true);
      BroadcastColorSetChange();
      ASSERT_EQ(Palette::Current(), ui::Theme::Light);
    }
    for (const Place& place : places) {
      for (const Role answer : {Role::AnswerMatch, Role::AnswerNoMatch}) {
        SCOPED_TRACE(std::string(place.Name) + (dark ? " dark " : " light ") +
                     (answer == Role::AnswerMatch ? "match" : "no match"));
        if (place.Page >= 0) main->PageControl1.SetActivePageIndex(place.Page);
        ShowAnswer(*place.Label, answer, L"Checksums match !");
        place.Form->Show();
        const Shot shot(*place.Form);
        const COLORREF colour = Palette::Color(answer);
        const COLORREF background = shot.BackgroundOf(::GetParent(place.Label->Handle()));
        const std::set<COLORREF> painted = shot.ColoursIn(*place.Label);
        EXPECT_TRUE(painted.count(colour)) << Hex(colour);
        EXPECT_TRUE(painted.count(background)) << Hex(background);
        const double ratio = Contrast(colour, background);
        std::printf("contrast: %s %s %s %s on %s: %.2f:1\n", place.Name, dark ? "dark" : "light",
                    answer == Role::AnswerMatch ? "match" : "no-match", Hex(colour).c_str(),
                    Hex(background).c_str(), ratio);
        // The light palette keeps the colours it always had (pure red on
        // white is 4.0:1); the dark one is held to AA.
        if (dark) {
          EXPECT_GE(ratio, ui::kReadableContrast);
        }
        place.Form->Hide();
      }
    }
  }
}

// Changing the setting while the windows exist (shown or hidden) repaints
// every one of them in the new palette, both ways, without a restart.
TEST_F(ThemeDarkTest, ASwitchWhileRunningRepaintsEveryWindow) {
  SetAppsUseLightTheme(true);
  Palette::Refresh();
  CreateEvery();
  main->Show();
  about->Show();
  {
    const Shot before(*main);
    EXPECT_EQ(Hex(before.BackgroundOf(main->Handle())), Hex(::GetSysColor(COLOR_BTNFACE)));
  }
  SetAppsUseLightTheme(false);
  BroadcastColorSetChange();
  ASSERT_EQ(Palette::Current(), ui::Theme::Dark);
  {
    // The open windows first, as they were when the setting changed.
    const Shot mainNow(*main);
    EXPECT_TRUE(IsDark(mainNow.BackgroundOf(main->Handle())));
    EXPECT_TRUE(IsDark(mainNow.BackgroundOf(main->Panel1.Handle())));
    const Shot aboutNow(*about);
    EXPECT_TRUE(IsDark(aboutNow.BackgroundOf(about->Panel1.Handle())));
  }
  ExpectEveryWindowDark("-switched");

  SetAppsUseLightTheme(true);
  BroadcastColorSetChange();
  ASSERT_EQ(Palette::Current(), ui::Theme::Light);
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  const COLORREF window = ::GetSysColor(COLOR_WINDOW);
  for (auto [name, form] : Forms()) {
    SCOPED_TRACE(name + " back to light");
    form->Show();
    const Shot shot(*form);
    EXPECT_EQ(Hex(shot.BackgroundOf(form->Handle())), Hex(face));
    EXPECT_FALSE(form->TitleBarDark());
    form->Hide();
  }
  main->Show();
  const Shot light(*main);
  EXPECT_EQ(Hex(light.BackgroundOf(main->Panel1.Handle())), Hex(RGB(255, 255, 255)));
  EXPECT_EQ(Hex(light.At(main->Image1, 0, 0)), Hex(RGB(255, 255, 255)));
  // The menu the system's again.
  MENUITEMINFOW type{};
  type.cbSize = sizeof type;
  type.fMask = MIIM_FTYPE;
  ASSERT_TRUE(::GetMenuItemInfoW(main->MainMenu1.Handle(), 0, TRUE, &type));
  EXPECT_EQ(type.fType & MFT_OWNERDRAW, 0u);
  EXPECT_EQ(Hex(FieldPixel(light, main->FileChecksum.edGenerateMD5FileChecksum)), Hex(window));
  EXPECT_EQ(Hex(light.At(main->FileChecksum.Button1, 3, 3)), Hex(RGB(255, 255, 255)));
  ExpectLightTextAndList(nullptr);
}

// The system's word of a new choice skips a window that does not answer in
// time (a broadcast among thousands while a long scan runs): here the choice
// changes without a word, and the program takes it when it comes to the
// front and when a run ends.
TEST_F(ThemeDarkTest, AChangeNotToldIsTakenWhenTheProgramIsActivatedAndWhenARunEnds) {
  StartDark();
  main->Show();
  SetAppsUseLightTheme(true);
  ui::Application::ProcessMessages();
  ASSERT_EQ(Palette::Current(), ui::Theme::Dark);
  ASSERT_TRUE(main->TitleBarDark());

  // Another program's window goes, this one comes to the front.
  ::SendMessageW(main->Handle(), WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_EQ(Palette::Current(), ui::Theme::Dark);
  ::SendMessageW(main->Handle(), WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_EQ(Palette::Current(), ui::Theme::Light);
  EXPECT_FALSE(main->TitleBarDark());
  {
    const Shot light(*main);
    EXPECT_EQ(Hex(light.BackgroundOf(main->Handle())), Hex(::GetSysColor(COLOR_BTNFACE)));
  }

  // Dark again, untold, before a run of the File Checksum tab ends.
  SetAppsUseLightTheme(false);
  const std::wstring file = AppFolder() + L"abc.txt";
  TempFolder::WriteAt(file, "abc");
  main->FileChecksum.Edit1.SetText(file);
  main->FileChecksum.Button13Click();
  EXPECT_EQ(main->FileChecksum.edGenerateMD5FileChecksum.Text(),
            L"900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(Palette::Current(), ui::Theme::Dark);
  EXPECT_TRUE(main->TitleBarDark());
  const Shot dark(*main);
  EXPECT_TRUE(IsDark(dark.BackgroundOf(main->Handle())));
}

// A high-contrast theme: Wine cannot switch one on (SPI_SETHIGHCONTRAST
// fails there, and SPI_GETHIGHCONTRAST never reports it), so the test says
// it is on through the palette's seam and sets the system colours of a
// high-contrast scheme for real; every colour drawn is then one of those.
class ThemeHighContrastTest : public ThemeDarkTest {
 protected:
  void TearDown() override {
    ui::HighContrastQuery().Replace({});
    if (!saved_.empty()) {
      ::SetSysColors(static_cast<int>(kElements.size()), kElements.data(), saved_.data());
    }
    ThemeDarkTest::TearDown();
  }

  void SwitchOn() {
    for (int element : kElements) saved_.push_back(::GetSysColor(element));
    const std::vector<COLORREF> scheme = {
        RGB(0, 0, 0),       RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255),
        RGB(255, 255, 0),   RGB(26, 235, 255),  RGB(0, 0, 0), RGB(63, 242, 63),
        RGB(128, 128, 128), RGB(192, 192, 192)};
    ui::HighContrastQuery().Replace([] { return true; });
    // SetSysColors tells every window (WM_SYSCOLORCHANGE).
    ASSERT_TRUE(
        ::SetSysColors(static_cast<int>(kElements.size()), kElements.data(), scheme.data()));
    ui::Application::ProcessMessages();
  }

  static inline const std::vector<int> kElements = {
      COLOR_BTNFACE,   COLOR_BTNTEXT,       COLOR_WINDOW,   COLOR_WINDOWTEXT, COLOR_HOTLIGHT,
      COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_GRAYTEXT, COLOR_BTNSHADOW,  COLOR_BTNHIGHLIGHT};
  std::vector<COLORREF> saved_;
};

TEST_F(ThemeHighContrastTest, EveryColourIsTheSystemsAndASwitchIsFollowed) {
  SetAppsUseLightTheme(false);  // high contrast wins over dark apps
  Palette::Refresh();
  CreateEvery();
  main->Show();
  SwitchOn();
  ASSERT_EQ(Palette::Current(), ui::Theme::HighContrast);
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
  ASSERT_EQ(face, RGB(0, 0, 0));
  for (auto [name, form] : Forms()) {
    SCOPED_TRACE(name);
    form->Show();
    const Shot shot(*form, (name + "-contrast").c_str());
    EXPECT_EQ(Hex(shot.BackgroundOf(form->Handle())), Hex(face));
    EXPECT_FALSE(form->TitleBarDark());
    form->Hide();
  }
  main->Show();
  {
    const Shot shot(*main);
    EXPECT_EQ(Hex(shot.BackgroundOf(main->Panel1.Handle())), Hex(::GetSysColor(COLOR_WINDOW)));
    EXPECT_EQ(Hex(shot.BackgroundOf(main->TabSheet1.Handle())), Hex(face));
    EXPECT_TRUE(shot.ColoursIn(main->FileChecksum.Label1).count(text));
    const ui::Gauge& bar = main->FileChecksum.Bar;
    EXPECT_EQ(Hex(shot.At(bar, 0, 0)), Hex(::GetSysColor(COLOR_WINDOWTEXT)));
    EXPECT_EQ(Hex(shot.At(bar, 2, 3)), Hex(::GetSysColor(COLOR_WINDOW)));
  }
  // Both answers in the text colour: their words tell them apart.
  main->PageControl1.SetActivePageIndex(1);
  for (const Role answer : {Role::AnswerMatch, Role::AnswerNoMatch}) {
    ShowAnswer(main->VerifyChecksum.Label4, answer, L"Checksums match !");
    const Shot shot(*main);
    EXPECT_TRUE(shot.ColoursIn(main->VerifyChecksum.Label4).count(text));
  }
  about->Show();
  {
    const Shot shot(*about);
    EXPECT_TRUE(shot.ColoursIn(about->Label3).count(::GetSysColor(COLOR_HOTLIGHT)));
  }
  about->Hide();

  // Off again, as the system says it in WM_SETTINGCHANGE: dark apps.
  ui::HighContrastQuery().Replace([] { return false; });
  DWORD_PTR answer = 0;
  ::SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0, SMTO_ABORTIFHUNG,
                        5000, &answer);
  ASSERT_EQ(Palette::Current(), ui::Theme::Dark);
  const Shot dark(*main);
  EXPECT_EQ(Hex(dark.BackgroundOf(main->Handle())), Hex(Palette::Color(Role::Face)));
}

}  // namespace
}  // namespace korvane::testing
