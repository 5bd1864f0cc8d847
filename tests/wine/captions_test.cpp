// Captions and hints reached by designer name: a table of texts applied to
// the main window through the one lookup, then read back from the windows,
// menus, tabs and tooltips as the system shows them.
#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/wine/check_test_support.h"
#include "tests/wine/form_fixture.h"
#include "ui/Captioned.h"

namespace korvane::testing {
namespace {

// The text the menu bar shows for the item with `command` (searched through
// the drop-down menus too).
std::wstring MenuText(HMENU menu, UINT command) {
  wchar_t text[128] = {};
  if (::GetMenuStringW(menu, command, text, 128, MF_BYCOMMAND) > 0) return text;
  return {};
}

std::wstring TabText(HWND tabs, int index) {
  wchar_t text[128] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = 128;
  TabCtrl_GetItem(tabs, index, &item);
  return text;
}

BOOL CALLBACK FindTooltip(HWND window, LPARAM found) {
  wchar_t cls[64] = {};
  ::GetClassNameW(window, cls, 64);
  if (std::wstring(cls) != TOOLTIPS_CLASSW) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// The tooltip text the form shows over `control`.
std::wstring TooltipText(HWND form, HWND control) {
  HWND tooltip = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), &FindTooltip, reinterpret_cast<LPARAM>(&tooltip));
  if (tooltip == nullptr) return {};
  wchar_t text[128] = {};
  TOOLINFOW info{};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.hwnd = form;
  info.uId = reinterpret_cast<UINT_PTR>(control);
  info.lpszText = text;
  ::SendMessageW(tooltip, TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&info));
  return text;
}

using CaptionTableTest = MainWindowTest;

TEST_F(CaptionTableTest, ATableOfTextsReachesEveryKindOfTargetByName) {
  TForm1& form = Create();
  const struct {
    const wchar_t* Target;
    const wchar_t* Text;
    const wchar_t* Before;
    const wchar_t* After;
    bool Hint;
  } rows[] = {
      {L"File1", L"Datei", L"", L"", false},
      {L"Exit1", L"Beenden", L"", L"", false},
      {L"TabSheet5", L"Ordner", L" ", L"  ", false},
      {L"Label10", L"Ordner w\u00e4hlen:", L"", L"", false},
      {L"cbMD5", L"MD5-Pr\u00fcfsumme:", L"", L"", false},
      {L"Button8", L"Pr\u00fcfen", L"", L"", false},
      {L"imgDonate", L"Unterst\u00fctzen", L"", L"", true},
      {L"Form1", L"Korvane", L"", L"", false},
  };
  for (const auto& row : rows) {
    ui::Captioned* target = form.FindCaptioned(row.Target);
    ASSERT_NE(target, nullptr) << row.Target;
    EXPECT_EQ(target->Name(), row.Target);
    const std::wstring text = std::wstring(row.Before) + row.Text + row.After;
    if (row.Hint) {
      target->SetHint(text);
      EXPECT_EQ(target->Hint(), text);
    } else {
      target->SetCaption(text);
      EXPECT_EQ(target->Caption(), text);
    }
  }

  HMENU bar = ::GetMenu(form.Handle());
  EXPECT_EQ(MenuText(bar, form.File1.Command()), L"Datei");
  EXPECT_EQ(MenuText(bar, form.Exit1.Command()), L"Beenden");
  EXPECT_EQ(TabText(form.PageControl1.Handle(), 3), L" Ordner  ");
  EXPECT_EQ(form.ScanFolder.Label10.Text(), L"Ordner w\u00e4hlen:");
  EXPECT_EQ(form.FileChecksum.cbMD5.Text(), L"MD5-Pr\u00fcfsumme:");
  EXPECT_EQ(form.ScanFolder.Button8.Text(), L"Pr\u00fcfen");
  EXPECT_EQ(TooltipText(form.Handle(), form.imgDonate.Handle()), L"Unterst\u00fctzen");
  EXPECT_EQ(form.Text(), L"Korvane");
  // The label sized itself to its new text.
  const RECT label = form.ScanFolder.Label10.BoundsRect();
  EXPECT_EQ(label.right - label.left,
            TextWidthIn(form.ScanFolder.Label10.Handle(), L"Ordner w\u00e4hlen:"));
}

TEST_F(CaptionTableTest, OneLookupByNameFindsWhatTheFormHolds) {
  TForm1& form = Create();
  EXPECT_EQ(form.FindCaptioned(L"Form1"), &form);
  EXPECT_EQ(form.FindCaptioned(L"About1"), &form.About1);
  EXPECT_EQ(form.FindCaptioned(L"N1"), &form.N1);
  EXPECT_EQ(form.FindCaptioned(L"TabSheet2"), &form.TabSheet2);
  EXPECT_EQ(form.FindControl(L"TabSheet2"), &form.TabSheet2);
  EXPECT_EQ(form.FindCaptioned(L"Memo1"), &form.ScanFolder.Memo1);
  EXPECT_EQ(form.FindCaptioned(L"Label99"), nullptr);
  EXPECT_EQ(form.FindCaptioned(L""), nullptr);
  // A separator keeps its line whatever a table says.
  form.N1.SetCaption(L"Trenner");
  EXPECT_TRUE(form.N1.IsSeparator());
  EXPECT_EQ(form.N1.Caption(), L"-");
}

}  // namespace
}  // namespace korvane::testing
