// The program used from the keyboard alone, with real key messages through
// the real message loops: the order of the Tab key in every window, the
// access keys of every window in every shipped language (unique, and a
// label's key puts the focus into its field), Enter and Esc in each dialog,
// Enter in the tabs' fields, the links of the About box, and where the focus
// is while a run goes and once it has ended.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/WebLinks.h"
#include "app/uFrmEULA.h"
#include "settings/AppFolder.h"
#include "settings/LanguageTable.h"
#include "settings/LanguageVar.h"
#include "tests/wine/check_test_support.h"
#include "tests/wine/dialogs_fixture.h"
#include "tests/wine/every_pass.h"
#include "tests/wine/ui_layer_fixture.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/PageControl.h"

namespace korvane::testing {
namespace {

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out.push_back(c < 128 ? static_cast<char>(c) : '?');
  return out;
}

// The designer name of the window that has the focus.
std::wstring FocusName() {
  auto* control = dynamic_cast<ui::Control*>(ui::Window::FromHandle(::GetFocus()));
  if (control != nullptr) return control->Name();
  return ::GetFocus() == nullptr ? L"<nowhere>" : L"<other>";
}

// Holds Ctrl and Shift down, as the thread's keyboard state reads them,
// until the scope ends.
class HeldModifiers {
 public:
  HeldModifiers(bool control, bool shift) {
    ::GetKeyboardState(before_);
    BYTE state[256];
    ::GetKeyboardState(state);
    state[VK_CONTROL] = control ? 0x80 : 0;
    state[VK_SHIFT] = shift ? 0x80 : 0;
    ::SetKeyboardState(state);
  }
  ~HeldModifiers() { ::SetKeyboardState(before_); }
  HeldModifiers(const HeldModifiers&) = delete;
  HeldModifiers& operator=(const HeldModifiers&) = delete;

 private:
  BYTE before_[256];
};

// Presses `key` in the focused window and serves what it brings.
void Press(WPARAM key, bool control = false, bool shift = false) {
  const HeldModifiers held(control, shift);
  PostKey(::GetFocus(), key);
  ui::Application::ProcessMessages();
}

// Alt and the access key `key`, as the keyboard reports them.
void PressAlt(wchar_t key) {
  ::PostMessageW(::GetFocus(), WM_SYSCHAR, static_cast<WPARAM>(::towlower(key)),
                 1 | (LPARAM{1} << 29));
  ui::Application::ProcessMessages();
}

// The stops of the Tab key from `start` round to `start` again.
std::vector<std::wstring> TabCycle(HWND start, bool back = false) {
  ::SetFocus(start);
  std::vector<std::wstring> names;
  for (int i = 0; i < 80; ++i) {
    names.push_back(FocusName());
    Press(VK_TAB, false, back);
    if (::GetFocus() == start) break;
  }
  return names;
}

class KeyboardTest : public DialogsTest {
 protected:
  void TearDown() override {
    LanguageFile.clear();
    DialogsTest::TearDown();
  }
  ui::Control& Named(ui::Form& form, const wchar_t* name) {
    ui::Control* control = form.FindControl(name);
    EXPECT_NE(control, nullptr) << Narrow(name);
    return *control;
  }
};

// ---------------------------------------------------------------- Tab order

TEST_F(KeyboardTest, TheTabKeyStopsAtEveryControlThatTakesInputInTheOrderOfEachWindow) {
  CreateAll();
  main->Show();
  const std::vector<std::wstring> header = {L"imgDonate", L"imgFacebookLike"};
  const struct {
    int Page;
    std::vector<std::wstring> Order;
  } pages[] = {
      {0,
       {L"Edit1", L"Button1", L"Button13", L"edCalculateFileSize", L"cbMD5",
        L"edGenerateMD5FileChecksum", L"cbSHA1", L"edGenerateSHA1FileChecksum", L"cbSHA256",
        L"edGenerateSHA256FileChecksum", L"cbSHA384", L"edGenerateSHA384FileChecksum", L"cbSHA512",
        L"edGenerateSHA512FileChecksum", L"Button15", L"Button18"}},
      {1,
       {L"LabeledEdit13", L"Button7", L"LabeledEdit14", L"Button16", L"Button9", L"lnkCheckSums"}},
      {2, {L"LabeledEdit11", L"Button3", L"LabeledEdit12", L"Button5", L"Button6"}},
      {3,
       {L"edFolder", L"Button10", L"edFileMask", L"Memo1", L"Button8", L"Button11", L"Button12"}},
      {4,
       {L"Edit2", L"Button4", L"edStringLength", L"edMD5String", L"edSHA1String", L"edSHA256String",
        L"edSHA384String", L"edSHA512String", L"Button2", L"Button17"}},
  };
  for (const auto& page : pages) {
    main->PageControl1.SetActivePageIndex(page.Page);
    std::vector<std::wstring> expected = {L"PageControl1"};
    expected.insert(expected.end(), page.Order.begin(), page.Order.end());
    expected.insert(expected.end(), header.begin(), header.end());
    EXPECT_EQ(TabCycle(main->PageControl1.Handle()), expected) << "page " << page.Page;
    std::vector<std::wstring> back = {expected.front()};
    back.insert(back.end(), expected.rbegin(), expected.rend() - 1);
    EXPECT_EQ(TabCycle(main->PageControl1.Handle(), true), back) << "page " << page.Page;
  }

  settings->Show();
  EXPECT_EQ(TabCycle(settings->CheckBox1.Handle()),
            (std::vector<std::wstring>{L"CheckBox1", L"cbLang", L"Button1", L"CheckBox3"}));
  settings->Hide();

  filters->Show();
  filters->PageControl1.SetActivePageIndex(0);
  EXPECT_EQ(TabCycle(filters->PageControl1.Handle()),
            (std::vector<std::wstring>{L"PageControl1", L"CheckBox2", L"CheckBox1", L"CheckBox3",
                                       L"cbSkipHiddenFiles", L"cbSkipSystemFiles",
                                       L"cbSkipBiggerFiles", L"SpinEdit1"}));
  filters->PageControl1.SetActivePageIndex(1);
  EXPECT_EQ(
      TabCycle(filters->PageControl1.Handle()),
      (std::vector<std::wstring>{L"PageControl1", L"LabeledEdit17", L"Edit6", L"Edit7", L"Edit8",
                                 L"Edit18", L"Edit9", L"Edit10", L"Edit12", L"Edit14", L"Edit16"}));
  filters->Hide();

  about->Show();
  EXPECT_EQ(TabCycle(about->Label3.Handle()),
            (std::vector<std::wstring>{L"Label3", L"Label4", L"Label5", L"Label6"}));
  about->Hide();

  TFrmEULA agreement(settings_, AppFolder());
  agreement.Show();
  // The read-only text is one stop like any other; Ctrl+Tab leaves it too.
  EXPECT_EQ(TabCycle(agreement.RichEdit1.Handle()),
            (std::vector<std::wstring>{L"RichEdit1", L"Button1", L"Button2", L"Label1"}));
  ::SetFocus(agreement.RichEdit1.Handle());
  Press(VK_TAB, true);
  EXPECT_EQ(FocusName(), L"Button1");
}

TEST_F(KeyboardTest, CtrlTabAndCtrlPageKeysTurnTheTabs) {
  CreateAll();
  main->Show();
  main->PageControl1.SetActivePageIndex(0);
  ::SetFocus(main->FileChecksum.Button1.Handle());
  // Inside a page the focus goes to the new page's first control.
  Press(VK_TAB, true);
  EXPECT_EQ(main->PageControl1.ActivePageIndex(), 1);
  EXPECT_EQ(FocusName(), L"LabeledEdit13");
  Press(VK_NEXT, true);
  EXPECT_EQ(main->PageControl1.ActivePageIndex(), 2);
  EXPECT_EQ(FocusName(), L"LabeledEdit11");
  Press(VK_PRIOR, true);
  Press(VK_TAB, true, true);
  EXPECT_EQ(main->PageControl1.ActivePageIndex(), 0);
  // They wrap round, and on the tab strip the focus stays there.
  ::SetFocus(main->PageControl1.Handle());
  Press(VK_PRIOR, true);
  EXPECT_EQ(main->PageControl1.ActivePageIndex(), 4);
  EXPECT_EQ(FocusName(), L"PageControl1");
  Press(VK_TAB, true);
  EXPECT_EQ(main->PageControl1.ActivePageIndex(), 0);
  // A memo keeps Enter, never the Tab key.
  main->PageControl1.SetActivePageIndex(3);
  ::SetFocus(main->ScanFolder.Memo1.Handle());
  Press(VK_TAB);
  EXPECT_EQ(FocusName(), L"Button8");
  EXPECT_EQ(main->ScanFolder.Memo1.Text(), L"");

  filters->Show();
  filters->PageControl1.SetActivePageIndex(0);
  ::SetFocus(filters->CheckBox3.Handle());
  Press(VK_TAB, true);
  EXPECT_EQ(filters->PageControl1.ActivePageIndex(), 1);
  EXPECT_EQ(FocusName(), L"LabeledEdit17");
}

// -------------------------------------------------------------- access keys

// What shows the access keys of one scope of a window: the menu bar's titles
// (main window) and the buttons, check boxes and field labels of one page (or
// of the whole form).
struct Scope {
  std::wstring Name;
  std::vector<std::pair<std::wstring, std::wstring>> Texts;  // designer name, text
};

void AddMenuTitles(HMENU menu, Scope& scope) {
  for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
    wchar_t text[128] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
    scope.Texts.emplace_back(L"menu", text);
  }
}

struct ScopeWalk {
  Scope* Into;
  std::vector<HWND> Skip;  // tab controls whose pages are scopes of their own
};

BOOL CALLBACK AddControlText(HWND window, LPARAM parameter) {
  auto& walk = *reinterpret_cast<ScopeWalk*>(parameter);
  auto* control = dynamic_cast<ui::Control*>(ui::Window::FromHandle(window));
  if (control == nullptr) return TRUE;
  // Another page's controls are not in this scope.
  for (HWND up = ::GetParent(window); up != nullptr; up = ::GetParent(up)) {
    if (std::find(walk.Skip.begin(), walk.Skip.end(), up) != walk.Skip.end()) return TRUE;
  }
  const bool button = dynamic_cast<ui::Button*>(control) != nullptr ||
                      dynamic_cast<ui::CheckBox*>(control) != nullptr;
  auto* label = dynamic_cast<ui::Label*>(control);
  if (button || (label != nullptr && label->ShowsAccessKey())) {
    walk.Into->Texts.emplace_back(control->Name(), control->Caption());
  }
  return TRUE;
}

void AddControls(HWND parent, Scope& scope, std::vector<HWND> skip = {}) {
  ScopeWalk walk{&scope, std::move(skip)};
  ::EnumChildWindows(parent, &AddControlText, reinterpret_cast<LPARAM>(&walk));
}

// The scopes of every window: each drop-down menu of a menu bar; each page of
// a tab control, with the window's controls outside the tab control and the
// menu bar's titles; or the whole window when it has no tabs.
std::vector<Scope> ScopesOf(const std::vector<ui::Form*>& windows) {
  std::vector<Scope> scopes;
  for (ui::Form* form : windows) {
    const std::wstring window = form->Name();
    HMENU bar = ::GetMenu(form->Handle());
    for (int i = 0; bar != nullptr && i < ::GetMenuItemCount(bar); ++i) {
      Scope menu{window + L", menu " + std::to_wstring(i), {}};
      AddMenuTitles(::GetSubMenu(bar, i), menu);
      std::erase_if(menu.Texts, [](const auto& t) { return t.second.empty(); });  // separator
      scopes.push_back(menu);
    }
    std::vector<ui::PageControl*> tabs;
    for (ui::Control* control : form->Controls()) {
      if (auto* pages = dynamic_cast<ui::PageControl*>(control)) tabs.push_back(pages);
    }
    std::vector<HWND> skip;
    for (ui::PageControl* pages : tabs) skip.push_back(pages->Handle());
    auto outside = [&](Scope& scope) {
      if (bar != nullptr) AddMenuTitles(bar, scope);
      AddControls(form->Handle(), scope, skip);
    };
    for (ui::PageControl* pages : tabs) {
      for (int i = 0; i < pages->PageCount(); ++i) {
        Scope page{window + L", " + pages->Page(i).Name(), {}};
        outside(page);
        AddControls(pages->Page(i).Handle(), page);
        scopes.push_back(page);
      }
    }
    if (tabs.empty()) {
      Scope whole{window, {}};
      outside(whole);
      scopes.push_back(whole);
    }
  }
  return scopes;
}

// Every label that names a field, and the field its access key reaches.
const struct {
  const wchar_t* Form;
  int Page;  // of the form's tab control; -1 for none
  const wchar_t* Label;
  const wchar_t* Field;
} kFieldLabels[] = {
    {L"Form1", 0, L"Label1", L"Edit1"},
    {L"Form1", 0, L"Label5", L"edCalculateFileSize"},
    {L"Form1", 1, L"Label6", L"LabeledEdit13"},
    {L"Form1", 1, L"Label20", L"LabeledEdit14"},
    {L"Form1", 2, L"Label21", L"LabeledEdit11"},
    {L"Form1", 2, L"Label22", L"LabeledEdit12"},
    {L"Form1", 3, L"Label10", L"edFolder"},
    {L"Form1", 3, L"Label11", L"edFileMask"},
    {L"Form1", 4, L"Label2", L"Edit2"},
    {L"Form1", 4, L"Label12", L"edStringLength"},
    {L"Form1", 4, L"Label13", L"edMD5String"},
    {L"Form1", 4, L"Label14", L"edSHA1String"},
    {L"Form1", 4, L"Label15", L"edSHA256String"},
    {L"Form1", 4, L"Label16", L"edSHA384String"},
    {L"Form1", 4, L"Label17", L"edSHA512String"},
    {L"FrmOutputFormat", 1, L"Label2", L"LabeledEdit17"},
    {L"FrmOutputFormat", 1, L"Label1", L"Edit6"},  // the first field that takes the focus
    {L"FrmSettings", -1, L"Label6", L"cbLang"},
    {L"FrmCheckSums", -1, L"Label1", L"edFile"},
    {L"FrmCheckSums", -1, L"Label2", L"edDigest"},
    {L"FrmCheckSums", -1, L"Label3", L"edList"},
};

// In every window of the program's table.
TEST_F(KeyboardTest, AccessKeysAreUniqueInEachWindowInEveryLanguageAndLabelsLeadToTheirFields) {
  CreateEveryWindow();
  const std::vector<ui::Form*> windows = EveryWindow();
  EXPECT_EQ(windows.size(), ProgramWindows().size());
  const std::vector<std::wstring> languages = ShippedLanguages();
  ASSERT_EQ(languages.size(), 10u);
  int labelsTried = 0;
  for (const std::wstring& language : languages) {
    const std::string lang = Narrow(language);
    LanguageFile = ShippedFolder() + language + L".ini";
    settings->SetLanguage();
    for (const Scope& scope : ScopesOf(windows)) {
      std::map<wchar_t, std::wstring> seen;
      for (const auto& [name, text] : scope.Texts) {
        // "..." has no letter to give.
        if (text == L"...") continue;
        const wchar_t key = ui::AccessKeyOf(text);
        EXPECT_NE(key, 0) << lang << ", " << Narrow(scope.Name) << ": " << Narrow(name);
        if (key == 0) continue;
        const auto [it, fresh] = seen.emplace(key, name);
        EXPECT_TRUE(fresh) << lang << ", " << Narrow(scope.Name) << ": " << Narrow(name) << " and "
                           << Narrow(it->second) << " share a key";
      }
    }
    // Each label's key puts the focus into its field.
    for (const auto& row : kFieldLabels) {
      ui::Form* form = ui::Application::FindForm(row.Form);
      ASSERT_NE(form, nullptr);
      if (row.Page >= 0) {
        auto* tabs = dynamic_cast<ui::PageControl*>(form->FindControl(L"PageControl1"));
        ASSERT_NE(tabs, nullptr);
        tabs->SetActivePageIndex(row.Page);
      }
      form->Show();
      auto* label = dynamic_cast<ui::Label*>(form->FindControl(row.Label));
      ASSERT_NE(label, nullptr) << Narrow(row.Label);
      EXPECT_TRUE(label->ShowsAccessKey()) << Narrow(row.Label);
      // From a control that does not take letters.
      HWND from = ::GetNextDlgTabItem(form->Handle(), nullptr, FALSE);
      ::SetFocus(from);
      PressAlt(ui::AccessKeyOf(label->Caption()));
      EXPECT_EQ(FocusName(), row.Field) << lang << ": " << Narrow(row.Label);
      ++labelsTried;
      if (form != main.get()) form->Hide();
    }
  }
  EXPECT_EQ(labelsTried, 10 * static_cast<int>(std::size(kFieldLabels)));
}

TEST_F(KeyboardTest, TheShippedLanguageFilesChangeTheTextsOnlyByTheirAccessKeys) {
  // The same texts with and without the sign: the visible text is the
  // translation's, the "&" only underlines one of its letters.
  for (const std::wstring& language : ShippedLanguages()) {
    const std::wstring file = ShippedFolder() + language + L".ini";
    for (const TLanguageEntry& entry : WindowTexts()) {
      wchar_t value[2048] = {};
      ::GetPrivateProfileStringW(L"Language", std::wstring(entry.Key).c_str(), L"", value, 2048,
                                 file.c_str());
      const std::wstring text = value;
      const auto signs = std::count(text.begin(), text.end(), L'&');
      EXPECT_LE(signs, 1) << Narrow(language) << ": " << Narrow(std::wstring(entry.Key));
      // Tab captions and the About box's links carry none.
      if (entry.Decoration != TDecoration::None) {
        EXPECT_EQ(signs, 0) << Narrow(language) << ": " << Narrow(std::wstring(entry.Key));
      }
    }
  }
}

TEST_F(KeyboardTest, AltAndALetterOpensTheMenuOrPressesTheButton) {
  CreateAll();
  main->Show();
  main->PageControl1.SetActivePageIndex(1);
  ::SetFocus(main->VerifyChecksum.LabeledEdit13.Handle());
  // Alt+F opens File: seen from inside the menu's own loop, then closed.
  bool inMenu = false;
  HWND menuOwner = nullptr;
  {
    const EveryPass probe([&] {
      GUITHREADINFO info{};
      info.cbSize = sizeof info;
      if (inMenu || !::GetGUIThreadInfo(::GetCurrentThreadId(), &info)) return;
      if ((info.flags & GUI_INMENUMODE) == 0) return;
      inMenu = true;
      menuOwner = info.hwndMenuOwner;
      ::EndMenu();
    });
    PressAlt(L'F');
    ASSERT_TRUE(PumpUntil([&] { return inMenu; }, 10000));
  }
  EXPECT_EQ(menuOwner, main->Handle());

  // Alt+P presses Paste on the Verify tab.
  {
    const ClipboardTestLock lock;
    const std::wstring text = L"0123456789ABCDEF0123456789ABCDEF";
    ASSERT_TRUE(SetClipboardText(&text));
    PressAlt(L'P');
    EXPECT_EQ(main->VerifyChecksum.LabeledEdit14.Text(), text);
  }
  // A check box's key toggles it.
  main->PageControl1.SetActivePageIndex(0);
  ::SetFocus(main->FileChecksum.Button1.Handle());
  const bool before = main->FileChecksum.cbSHA256.Checked();
  PressAlt(L'2');
  EXPECT_NE(main->FileChecksum.cbSHA256.Checked(), before);
}

// ------------------------------------------------------- Enter and Esc

TEST_F(KeyboardTest, EnterAndEscInEachDialog) {
  CreateAll();
  main->Show();
  // Settings: Enter anywhere presses Close, the default button; Esc closes.
  EXPECT_EQ(settings->DefaultButton(), &settings->Button1);
  EXPECT_NE(::GetWindowLongW(settings->Button1.Handle(), GWL_STYLE) & BS_DEFPUSHBUTTON, 0);
  for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
    const bool before = settings->CheckBox1.Checked();
    EXPECT_EQ(ShowModalWithSteps(*settings, {[&] {
                ::SetFocus(settings->CheckBox1.Handle());
                PostKey(settings->CheckBox1.Handle(), key);
              }}),
              ui::mrCancel);
    EXPECT_EQ(settings->CheckBox1.Checked(), before);
    EXPECT_FALSE(::IsWindowVisible(settings->Handle()));
  }

  // Filters: no default button, Enter leaves it open; Esc closes it and
  // keeps the template.
  EXPECT_EQ(ShowModalWithSteps(*filters, {[&] {
              filters->PageControl1.SetActivePageIndex(1);
              filters->LabeledEdit17.SetText(L"%MD5%");
              ::SetFocus(filters->LabeledEdit17.Handle());
              PostKey(filters->LabeledEdit17.Handle(), VK_RETURN);
            }}),
            kStillOpen);
  EXPECT_EQ(ShowModalWithSteps(*filters, {[&] { PostKey(::GetFocus(), VK_ESCAPE); }}),
            ui::mrCancel);
  EXPECT_EQ(RegReadString(settings_.Root, settings_.Path, L"OutputFormat"), L"%MD5%");

  // About: Enter and Space open the focused link and leave the box open;
  // Esc closes it.
  started_.clear();
  EXPECT_EQ(ShowModalWithSteps(*about, {[&] {
                                          ::SetFocus(about->Label4.Handle());
                                          PostKey(about->Label4.Handle(), VK_RETURN);
                                        },
                                        [&] {
                                          ::SetFocus(about->Label6.Handle());
                                          PostKey(about->Label6.Handle(), VK_SPACE);
                                        }}),
            kStillOpen);
  ASSERT_EQ(started_.size(), 2u);
  EXPECT_EQ(started_[0].File, TwitterPageUrl);
  EXPECT_EQ(started_[1].File, DonatePageUrl);
  EXPECT_EQ(ShowModalWithSteps(*about, {[&] { PostKey(::GetFocus(), VK_ESCAPE); }}), ui::mrCancel);
  EXPECT_EQ(started_.size(), 2u);

  // The main window: Esc closes nothing; Enter on the header's pictures
  // opens their pages.
  ::SetFocus(main->imgDonate.Handle());
  Press(VK_ESCAPE);
  Press(VK_RETURN);
  EXPECT_TRUE(::IsWindowVisible(main->Handle()));
  ASSERT_EQ(started_.size(), 3u);
  EXPECT_EQ(started_[2].File, DonatePageUrl);
}

BOOL CALLBACK FindShownAgreement(HWND window, LPARAM found) {
  if (dynamic_cast<TFrmEULA*>(ui::Window::FromHandle(window)) == nullptr ||
      !::IsWindowVisible(window)) {
    return TRUE;
  }
  *reinterpret_cast<TFrmEULA**>(found) = dynamic_cast<TFrmEULA*>(ui::Window::FromHandle(window));
  return FALSE;
}

TEST_F(KeyboardTest, TheAgreementTakesEnterAsAcceptAndEscAsDecline) {
  const struct {
    const char* Name;
    std::function<void(TFrmEULA&)> Act;
    bool Accepted;
  } cases[] = {
      // The focus starts in the text; Enter there presses Accept.
      {"Enter in the text", [](TFrmEULA& d) { PostKey(d.RichEdit1.Handle(), VK_RETURN); }, true},
      {"Enter on Decline",
       [](TFrmEULA& d) {
         ::SetFocus(d.Button2.Handle());
         PostKey(d.Button2.Handle(), VK_RETURN);
       },
       false},
      {"Esc", [](TFrmEULA& d) { PostKey(d.RichEdit1.Handle(), VK_ESCAPE); }, false},
      {"Alt+A", [](TFrmEULA& d) { ::PostMessageW(d.RichEdit1.Handle(), WM_SYSCHAR, L'a', 1); },
       true},
      {"Alt+D", [](TFrmEULA& d) { ::PostMessageW(d.RichEdit1.Handle(), WM_SYSCHAR, L'd', 1); },
       false},
  };
  for (const auto& c : cases) {
    ::RegDeleteTreeW(settings_.Root, settings_.Path.c_str() + 1);
    bool acted = false;
    bool focusInText = false;
    bool acceptIsDefault = false;
    // Execute makes and shows the dialog; this acts on it from inside its
    // modal loop.
    const EveryPass act([&] {
      TFrmEULA* d = nullptr;
      ::EnumThreadWindows(::GetCurrentThreadId(), &FindShownAgreement,
                          reinterpret_cast<LPARAM>(&d));
      if (acted || d == nullptr) return;
      acted = true;
      focusInText = ::GetFocus() == d->RichEdit1.Handle();
      acceptIsDefault =
          (::GetWindowLongW(d->Button1.Handle(), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
      c.Act(*d);
    });
    EXPECT_EQ(TFrmEULA::Execute(settings_, AppFolder()), c.Accepted) << c.Name;
    EXPECT_TRUE(acted) << c.Name;
    EXPECT_TRUE(focusInText) << c.Name;
    EXPECT_TRUE(acceptIsDefault) << c.Name;
    EXPECT_EQ(RegValueExists(settings_.Root, settings_.Path, L"EulaAccepted"), c.Accepted)
        << c.Name;
  }
}

TEST_F(KeyboardTest, TheFocusedPushButtonShowsAsTheDefault) {
  CreateAll();
  main->Show();
  main->PageControl1.SetActivePageIndex(1);
  auto isDefault = [](const ui::Button& b) {
    return (::GetWindowLongW(b.Handle(), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  };
  TVerifyChecksumTab& v = main->VerifyChecksum;
  ::SetFocus(v.LabeledEdit13.Handle());
  EXPECT_TRUE(isDefault(v.Button9));
  EXPECT_FALSE(isDefault(v.Button7));
  Press(VK_TAB);
  EXPECT_EQ(FocusName(), L"Button7");
  EXPECT_TRUE(isDefault(v.Button7));
  EXPECT_FALSE(isDefault(v.Button9));
  Press(VK_TAB);
  EXPECT_TRUE(isDefault(v.Button9));
  EXPECT_FALSE(isDefault(v.Button7));
}

// A link of the About box shows its focus: the box drawn with and without
// it differs.
TEST_F(KeyboardTest, AFocusedLinkIsDrawnWithAFocusRectangle) {
  CreateAll();
  about->Show();
  auto draw = [&](ui::Control& link) {
    const RECT r = link.BoundsRect();
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, w, h);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    ::SendMessageW(link.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    std::vector<COLORREF> border;
    for (int x = 0; x < w; ++x) border.push_back(::GetPixel(dc, x, h - 1));
    for (int y = 0; y < h; ++y) border.push_back(::GetPixel(dc, 0, y));
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return border;
  };
  ::SendMessageW(about->Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  ::SetFocus(about->Label3.Handle());
  const auto unfocused = draw(about->Label5);
  ::SetFocus(about->Label5.Handle());
  EXPECT_EQ(FocusName(), L"Label5");
  const auto focused = draw(about->Label5);
  EXPECT_NE(focused, unfocused);
  ::SetFocus(about->Label3.Handle());
  EXPECT_EQ(draw(about->Label5), unfocused);
}

// ----------------------------------------------------- the tabs' runs

class KeyboardRunsTest : public KeyboardTest {
 protected:
  void SetUp() override {
    KeyboardTest::SetUp();
    abc_ = folder_.Write(L"abc.txt", "abc");
    abc2_ = folder_.Write(L"abc2.txt", "abc");
    CreateAll();
    main->Show();
  }
  // Inputs that each tab's run takes without a question.
  void FillInputs(const wchar_t* mask) {
    main->FileChecksum.Edit1.SetText(abc_);
    main->VerifyChecksum.LabeledEdit13.SetText(abc_);
    main->VerifyChecksum.LabeledEdit14.SetText(L"900150983CD24FB0D6963F7D28E17F72");
    main->CompareFiles.LabeledEdit11.SetText(abc_);
    main->CompareFiles.LabeledEdit12.SetText(abc2_);
    main->ScanFolder.edFolder.SetText(folder_.Path());
    main->ScanFolder.edFileMask.SetText(mask);
    main->StringHash.Edit2.SetText(L"abc");
  }
  std::wstring abc_;
  std::wstring abc2_;
};

TEST_F(KeyboardRunsTest, EnterInATabsFieldsRunsItsMainButtonAndTheFocusStaysThere) {
  TForm1& f = *main;
  FillInputs(L"abc.txt");
  const struct {
    const char* Name;
    int Page;
    ui::Control* Field;
    std::function<bool()> Done;
  } cases[] = {
      {"Verify, path field", 1, &f.VerifyChecksum.LabeledEdit13,
       [&] { return f.VerifyChecksum.Label4.Caption() == L"MD5 checksum is equal!"; }},
      {"Verify, digest field", 1, &f.VerifyChecksum.LabeledEdit14,
       [&] { return f.VerifyChecksum.Label4.Caption() == L"MD5 checksum is equal!"; }},
      {"Compare, first field", 2, &f.CompareFiles.LabeledEdit11,
       [&] { return f.CompareFiles.Label3.Caption() == L"Files are identical !"; }},
      {"Compare, second field", 2, &f.CompareFiles.LabeledEdit12,
       [&] { return f.CompareFiles.Label3.Caption() == L"Files are identical !"; }},
      {"Scan, folder field", 3, &f.ScanFolder.edFolder,
       [&] { return f.ScanFolder.Memo1.Text().ends_with(L"1 Files.\r\n"); }},
      {"Scan, mask field", 3, &f.ScanFolder.edFileMask,
       [&] { return f.ScanFolder.Memo1.Text().ends_with(L"1 Files.\r\n"); }},
      {"Hash, path field", 0, &f.FileChecksum.Edit1,
       [&] { return !f.FileChecksum.edGenerateMD5FileChecksum.Text().empty(); }},
      {"Generate, text field", 4, &f.StringHash.Edit2,
       [&] { return f.StringHash.edStringLength.Text() == L"3 characters"; }},
  };
  for (const auto& c : cases) {
    f.VerifyChecksum.Label4.SetCaption(L"");
    f.CompareFiles.Label3.SetCaption(L"");
    f.ScanFolder.Memo1.SetText(L"");
    f.FileChecksum.edGenerateMD5FileChecksum.SetText(L"");
    f.StringHash.edStringLength.SetText(L"");
    f.PageControl1.SetActivePageIndex(c.Page);
    ::SetFocus(c.Field->Handle());
    Press(VK_RETURN);
    EXPECT_TRUE(PumpUntil(c.Done, 30000)) << c.Name;
    EXPECT_EQ(::GetFocus(), c.Field->Handle()) << c.Name << ": " << Narrow(FocusName());
  }
}

TEST_F(KeyboardRunsTest, ARunStartedOnItsButtonMovesTheFocusOnAndGivesItBackWhenItEnds) {
  TForm1& f = *main;
  FillInputs(L"*.txt");
  const struct {
    const char* Name;
    int Page;
    ui::Button* Start;
    WPARAM Key;
    const wchar_t* During;  // where the focus waits while the run goes
    std::function<bool()> Done;
  } cases[] = {
      {"Hash by Enter", 0, &f.FileChecksum.Button13, VK_RETURN, L"edCalculateFileSize",
       [&] {
         return f.FileChecksum.Button13.Enabled() && !f.FileChecksum.Edit1.Text().empty() &&
                !f.FileChecksum.edCalculateFileSize.Text().empty();
       }},
      {"Verify by Space", 1, &f.VerifyChecksum.Button9, VK_SPACE, L"LabeledEdit13",
       [&] { return f.VerifyChecksum.Button9.Enabled() && f.VerifyChecksum.Label4.Visible(); }},
      {"Compare by Enter", 2, &f.CompareFiles.Button6, VK_RETURN, L"LabeledEdit11",
       [&] { return f.CompareFiles.Button6.Enabled() && f.CompareFiles.Label3.Visible(); }},
      {"Scan by Enter", 3, &f.ScanFolder.Button8, VK_RETURN, L"Button14",
       [&] { return f.ScanFolder.Button8.Enabled() && !f.ScanFolder.Memo1.Text().empty(); }},
  };
  for (const auto& c : cases) {
    f.VerifyChecksum.Label4.SetVisible(false);
    f.CompareFiles.Label3.SetVisible(false);
    f.ScanFolder.Memo1.SetText(L"");
    f.FileChecksum.edCalculateFileSize.SetText(L"");
    f.PageControl1.SetActivePageIndex(c.Page);
    ::SetFocus(c.Start->Handle());
    HeldWorkers held;
    std::wstring during;
    bool focusOnDisabled = false;
    const EveryPass probe([&] {
      if (held.Created() == 0 || !during.empty()) return;
      during = FocusName();
      focusOnDisabled = ::GetFocus() == nullptr || !::IsWindowEnabled(::GetFocus());
      held.Release();
    });
    const HeldModifiers none(false, false);
    PostKey(c.Start->Handle(), c.Key);
    if (c.Key == VK_SPACE) {
      ::PostMessageW(c.Start->Handle(), WM_KEYUP, VK_SPACE, LPARAM{1} | (LPARAM{3} << 30));
    }
    EXPECT_TRUE(PumpUntil([&] { return !during.empty() && c.Done(); }, 30000)) << c.Name;
    EXPECT_EQ(during, c.During) << c.Name;
    EXPECT_FALSE(focusOnDisabled) << c.Name;
    EXPECT_EQ(::GetFocus(), c.Start->Handle()) << c.Name << ": " << Narrow(FocusName());
    // Tab and Enter work again at once.
    Press(VK_TAB);
    EXPECT_NE(::GetFocus(), c.Start->Handle()) << c.Name;
  }
}

TEST_F(KeyboardRunsTest, AFocusMovedElsewhereDuringARunStaysWhereTheUserPutIt) {
  TForm1& f = *main;
  FillInputs(L"*.txt");
  f.PageControl1.SetActivePageIndex(1);
  ::SetFocus(f.VerifyChecksum.Button9.Handle());
  HeldWorkers held;
  bool moved = false;
  const EveryPass probe([&] {
    if (held.Created() == 0 || moved) return;
    moved = true;
    ::SetFocus(f.VerifyChecksum.Button16.Handle());
    held.Release();
  });
  Press(VK_RETURN);
  EXPECT_TRUE(PumpUntil([&] { return moved && f.VerifyChecksum.Button9.Enabled(); }, 30000));
  EXPECT_EQ(FocusName(), L"Button16");
}

}  // namespace
}  // namespace korvane::testing
