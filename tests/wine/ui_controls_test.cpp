// The controls the dialogs are built from, each on a form of the test's own
// and driven with the messages the user's actions send: the rich-text field,
// the spin edit, the drop-down list, the link label and the memo's lines.
#include <gtest/gtest.h>
#include <windows.h>
// Needs <windows.h> first.
#include <commctrl.h>
#include <richedit.h>

#include <string>
#include <vector>

#include "tests/wine/check_test_support.h"
#include "tests/wine/form_test_support.h"
#include "tests/wine/ui_layer_fixture.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/PageControl.h"
#include "ui/RichEdit.h"
#include "ui/SpinEdit.h"
#include "win32/Dpi.h"
#include "win32/GdiHandles.h"

namespace korvane::testing {
namespace {

using ui::Bounds;

// Whether the characters [first, first + count) of a rich-text field are
// all bold (CFM_BOLD in the mask says the range agrees).
bool RangeIsBold(HWND field, LONG first, LONG count) {
  CHARRANGE range{first, first + count};
  ::SendMessageW(field, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  ::SendMessageW(field, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  return (format.dwMask & CFM_BOLD) != 0 && (format.dwEffects & CFE_BOLD) != 0;
}

LONG TextLength(HWND field) {
  GETTEXTLENGTHEX ask{GTL_NUMCHARS | GTL_PRECISE, 1200};
  return static_cast<LONG>(
      ::SendMessageW(field, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&ask), 0));
}

TEST_F(UiLayerTest, RichEditShowsAnRtfFileStreamedIn) {
  TempFolder files;
  TestForm form;
  ui::RichEdit field(form, L"RichEdit1", Bounds(10, 10, 280, 150));
  ASSERT_NE(field.Handle(), nullptr);
  wchar_t cls[32] = {};
  ::GetClassNameW(field.Handle(), cls, 32);
  EXPECT_EQ(::lstrcmpiW(cls, L"RICHEDIT50W"), 0);
  EXPECT_NE(::GetWindowLongW(field.Handle(), GWL_STYLE) & ES_READONLY, 0);

  const std::wstring agreement =
      files.Write(L"Eula.rtf",
                  "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\plain\\f0\\fs20 Plain words "
                  "{\\b Bold words}\\par Second paragraph.\\par}");
  ASSERT_TRUE(field.LoadFromFile(agreement));
  const std::wstring text = field.Text();
  EXPECT_EQ(text.find(L"Plain words Bold words"), 0u) << text.size();
  EXPECT_NE(text.find(L"Second paragraph."), std::wstring::npos);
  EXPECT_EQ(text.find(L"rtf1"), std::wstring::npos);  // read as rich text, not shown raw
  EXPECT_FALSE(RangeIsBold(field.Handle(), 0, 11));
  EXPECT_TRUE(RangeIsBold(field.Handle(), 12, 10));
  // Read-only for the user: typing changes nothing.
  ::SendMessageW(field.Handle(), WM_CHAR, L'x', 1);
  EXPECT_EQ(field.Text(), text);

  // Longer than the field's default limit of 32,767 characters.
  std::string big = "{\\rtf1\\ansi\\plain ";
  for (int i = 0; i < 5000; ++i) big += "line " + std::to_string(100000 + i) + "\\par ";
  big += "end.}";
  ASSERT_TRUE(field.LoadFromFile(files.Write(L"big.rtf", big)));
  EXPECT_GT(TextLength(field.Handle()), 60000);
  EXPECT_NE(field.Text().find(L"line 104999"), std::wstring::npos);
  // Text taller than the field shows the vertical scroll bar.
  EXPECT_NE(::GetWindowLongW(field.Handle(), GWL_STYLE) & WS_VSCROLL, 0);

  // A paragraph wider than the field wraps.
  std::string wide = "{\\rtf1\\ansi\\plain ";
  for (int i = 0; i < 100; ++i) wide += "word ";
  ASSERT_TRUE(field.LoadFromFile(files.Write(L"wide.rtf", wide + "}")));
  EXPECT_GT(::SendMessageW(field.Handle(), EM_GETLINECOUNT, 0, 0), 2);

  EXPECT_FALSE(field.LoadFromFile(files.Path() + L"\\missing.rtf"));
}

// Clicks one of the up-down's arrows as the mouse does.
void ClickArrow(HWND arrows, bool up) {
  RECT r{};
  ::GetClientRect(arrows, &r);
  const LPARAM at = MAKELPARAM(r.right / 2, up ? r.bottom / 4 : r.bottom * 3 / 4);
  ::SendMessageW(arrows, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessageW(arrows, WM_LBUTTONUP, 0, at);
}

HWND ArrowsOf(const ui::SpinEdit& spin) {
  // The up-down is the sibling whose buddy is the field.
  for (HWND w = ::GetWindow(spin.Handle(), GW_HWNDFIRST); w != nullptr;
       w = ::GetWindow(w, GW_HWNDNEXT)) {
    wchar_t cls[32] = {};
    ::GetClassNameW(w, cls, 32);
    if (std::wstring(cls) == UPDOWN_CLASSW &&
        reinterpret_cast<HWND>(::SendMessageW(w, UDM_GETBUDDY, 0, 0)) == spin.Handle()) {
      return w;
    }
  }
  return nullptr;
}

TEST_F(UiLayerTest, SpinEditStepsWithinItsRangeAndReportsEveryChange) {
  TestForm form;
  ui::SpinEdit spin(form, L"SpinEdit1", Bounds(10, 10, 100, 23), 1, 100000, 50);
  std::vector<int> seen;
  spin.OnChange = [&] { seen.push_back(spin.Value()); };
  EXPECT_EQ(spin.Text(), L"50");
  HWND arrows = ArrowsOf(spin);
  ASSERT_NE(arrows, nullptr);
  // The field and its arrows share the rectangle given.
  RECT field{};
  RECT buttons{};
  ::GetWindowRect(spin.Handle(), &field);
  ::GetWindowRect(arrows, &buttons);
  EXPECT_EQ(buttons.right - field.left, 100);

  ClickArrow(arrows, true);
  ClickArrow(arrows, false);
  ClickArrow(arrows, false);
  EXPECT_EQ(seen, (std::vector<int>{51, 50, 49}));
  EXPECT_EQ(spin.Value(), 49);

  // At a bound an arrow click still counts, the number stays.
  spin.SetValue(100000);
  seen.clear();
  ClickArrow(arrows, true);
  EXPECT_EQ(spin.Value(), 100000);
  EXPECT_EQ(seen, (std::vector<int>{100000}));

  // The arrow keys step too.
  seen.clear();
  ::SendMessageW(spin.Handle(), WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_EQ(seen, (std::vector<int>{99999}));

  // Field and arrows are one control to the program.
  auto shown = [](HWND w) { return (::GetWindowLongW(w, GWL_STYLE) & WS_VISIBLE) != 0; };
  ASSERT_TRUE(::IsWindowEnabled(arrows));
  ASSERT_TRUE(shown(arrows));
  spin.SetEnabled(false);
  EXPECT_FALSE(::IsWindowEnabled(arrows));
  spin.SetVisible(false);
  EXPECT_FALSE(shown(arrows));
  EXPECT_FALSE(shown(spin.Handle()));
}

TEST_F(UiLayerTest, SpinEditReadsWhatIsTypedAndClampsOnLeaving) {
  TestForm form;
  ui::SpinEdit spin(form, L"SpinEdit1", Bounds(10, 10, 100, 23), 1, 100000, 50);
  ui::Edit other(form, L"Edit1", Bounds(10, 40, 100, 23));
  form.Show();
  int changes = 0;
  spin.OnChange = [&] { ++changes; };
  // One keystroke on a text set before: a change only when the number read
  // changes; the number typed is read as it stands, even out of range.
  const struct {
    const wchar_t* Before;
    wchar_t Typed;
    bool AtStart;  // typed before the text, else after it
    int Reads;
    bool Changes;
  } keystrokes[] = {
      {L"7", L'0', false, 70, true},         {L"70", L'0', true, 70, false},
      {L"70", L'x', false, 1, true},         {L"1", L'x', false, 1, false},
      {L"25000", L'0', false, 250000, true}, {L"5", L'-', true, -5, true},
      {L"999999999", L'9', false, 1, true},
  };
  ::SetFocus(spin.Handle());
  for (const auto& k : keystrokes) {
    spin.SetText(k.Before);
    changes = 0;
    const auto at = k.AtStart ? 0 : static_cast<LPARAM>(std::wstring(k.Before).size());
    ::SendMessageW(spin.Handle(), EM_SETSEL, static_cast<WPARAM>(at), at);
    ::SendMessageW(spin.Handle(), WM_CHAR, k.Typed, 1);
    EXPECT_EQ(spin.Value(), k.Reads) << k.Before;
    EXPECT_EQ(changes, k.Changes ? 1 : 0) << k.Before;
  }

  // Leaving the field brings a number out of range to the nearer bound.
  const struct {
    const wchar_t* Text;
    const wchar_t* AfterLeaving;
  } leaving[] = {{L"250000", L"100000"}, {L"0", L"1"}, {L"-3", L"1"}, {L"42", L"42"}};
  for (const auto& c : leaving) {
    ::SetFocus(spin.Handle());
    spin.SetText(c.Text);
    ::SetFocus(other.Handle());
    EXPECT_EQ(spin.Text(), c.AfterLeaving) << c.Text;
  }

  // Set from code (a stored value), it is brought into range at once.
  spin.SetValue(0);
  EXPECT_EQ(spin.Text(), L"1");
  spin.SetValue(250000);
  EXPECT_EQ(spin.Text(), L"100000");
}

TEST_F(UiLayerTest, ComboBoxIsAListToPickFrom) {
  TestForm form;
  ui::ComboBox list(form, L"cbLang", Bounds(10, 10, 150, 21));
  const auto style = ::GetWindowLongW(list.Handle(), GWL_STYLE);
  EXPECT_EQ(style & 3, CBS_DROPDOWNLIST);
  int changes = 0;
  list.OnChange = [&] { ++changes; };
  EXPECT_EQ(list.ItemIndex(), -1);
  EXPECT_EQ(list.Text(), L"");
  for (const wchar_t* name : {L"English", L"Deutsch", L"Français"}) list.AddItem(name);
  ASSERT_EQ(list.ItemCount(), 3);
  EXPECT_EQ(list.Item(2), L"Français");
  EXPECT_EQ(list.Item(3), L"");

  // From code: no change event.
  list.SetItemIndex(1);
  EXPECT_EQ(list.ItemIndex(), 1);
  EXPECT_EQ(list.Text(), L"Deutsch");
  EXPECT_EQ(changes, 0);
  list.SetItemIndex(-1);
  EXPECT_EQ(list.ItemIndex(), -1);
  EXPECT_EQ(list.Text(), L"");

  // The user picks with the keyboard: each new pick is a change, a key that
  // picks nothing new is none.
  list.SetItemIndex(0);
  const struct {
    WPARAM Key;
    int Index;
    int Changes;
  } keys[] = {{VK_DOWN, 1, 1}, {VK_DOWN, 2, 2}, {VK_DOWN, 2, 2}, {VK_UP, 1, 3}};
  for (const auto& k : keys) {
    ::SendMessageW(list.Handle(), WM_KEYDOWN, k.Key, 1);
    EXPECT_EQ(list.ItemIndex(), k.Index);
    EXPECT_EQ(changes, k.Changes);
  }
  // Typing is not possible: a letter picks the item it begins.
  ::SendMessageW(list.Handle(), WM_CHAR, L'F', 1);
  EXPECT_EQ(list.Text(), L"Français");
  EXPECT_EQ(changes, 4);

  list.ClearItems();
  EXPECT_EQ(list.ItemCount(), 0);
  EXPECT_EQ(list.ItemIndex(), -1);
}

TEST_F(UiLayerTest, LinkLabelLooksLikeALinkAndRunsOnClick) {
  TestForm form;
  ui::LinkLabel link(form, L"Label3", 42, 166, L"https://example.org/");
  ui::Label plain(form, L"Label2", 42, 139, L"https://example.org/");
  int clicks = 0;
  link.OnClick = [&] { ++clicks; };
  EXPECT_EQ(PaintedTextColor(link.Handle()), RGB(0, 0, 128));
  const LOGFONTW font = FontOf(link.Handle());
  EXPECT_GE(font.lfWeight, FW_BOLD);
  EXPECT_TRUE(font.lfUnderline);
  EXPECT_STREQ(font.lfFaceName, L"Verdana");
  // Bold text is wider: the label fitted itself to it.
  EXPECT_GT(link.BoundsRect().right, plain.BoundsRect().right);

  ::SendMessageW(link.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(link.Handle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND));

  ::SendMessageW(link.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  ::SendMessageW(link.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiLayerTest, ListViewColumnsAreLaidOutForTheDpiOfTheirWindow) {
  TestForm form;
  ui::ListView list(form, L"lvResults", Bounds(10, 10, 280, 150));
  const int design[] = {400, 80, 112};
  for (const int width : design) list.AddColumn(L"Column", width);
  ASSERT_EQ(list.ColumnCount(), 3);
  auto expectWidthsAt = [&](UINT dpi) {
    for (int column = 0; column < 3; ++column) {
      EXPECT_NEAR(list.ColumnWidth(column), ScaleForDpi(design[column], dpi), 1)
          << "column " << column << " at " << dpi << " DPI";
    }
  };
  expectWidthsAt(form.Dpi());
  // The window moved to screens of other DPIs, and back.
  const UINT start = form.Dpi();
  for (const UINT dpi : {144u, 192u, 120u, start}) {
    ::SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), 0);
    ASSERT_EQ(form.Dpi(), dpi);
    expectWidthsAt(dpi);
  }
  // A width the user gave a column is kept in proportion.
  ::SendMessageW(list.Handle(), LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(ScaleForDpi(200, start), 0));
  ::SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(2 * start, 2 * start), 0);
  EXPECT_NEAR(list.ColumnWidth(0), ScaleForDpi(400, start), 1);
  EXPECT_NEAR(list.ColumnWidth(1), ScaleForDpi(2 * design[1], start), 1);
}

TEST_F(UiLayerTest, TabStripIsPaintedWholeAfterItsCaptionsChange) {
  TestForm form;
  form.SetClientSize(600, 200);
  ui::PageControl tabs(form, L"PageControl1", Bounds(10, 10, 580, 180), 23);
  ui::TabSheet first(tabs, L"TabSheet1", L"Datei-Pr\u00fcfsumme");
  ui::TabSheet last(tabs, L"TabSheet2", L"Text-Hash");
  form.Show();
  RECT before{};
  TabCtrl_GetItemRect(tabs.Handle(), 1, &before);
  // Painted, nothing left to paint; then shorter captions, as another
  // language gives.
  ::UpdateWindow(tabs.Handle());
  ::ValidateRect(tabs.Handle(), nullptr);
  first.SetCaption(L"File");
  last.SetCaption(L"Text");
  RECT after{};
  TabCtrl_GetItemRect(tabs.Handle(), 1, &after);
  ASSERT_LT(after.right, before.right);
  // Where the old last tab ended is painted again, or a piece of its
  // caption stays on the strip.
  const UniqueRegion dirty(::CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(::GetUpdateRgn(tabs.Handle(), dirty.get(), FALSE), ERROR);
  for (LONG x = after.right; x < before.right; x += 4) {
    EXPECT_TRUE(::PtInRegion(dirty.get(), x, (before.top + before.bottom) / 2)) << x;
  }
  form.Hide();
}

TEST_F(UiLayerTest, MemoHasAFixedPitchFontWhateverFaceItIsGiven) {
  TestForm form;
  ui::Memo memo(form, L"Memo1", Bounds(10, 10, 280, 150));
  for (const wchar_t* face : {L"Verdana", L"Courier New"}) {
    memo.SetFont(ui::FontSpec{face, 12});
    EXPECT_EQ(TextWidthIn(memo.Handle(), L"iiiiiiiiii"), TextWidthIn(memo.Handle(), L"WWWWWWWWWW"))
        << face;
  }
  const auto style = ::GetWindowLongW(memo.Handle(), GWL_STYLE);
  EXPECT_NE(style & WS_VSCROLL, 0);
  EXPECT_NE(style & WS_HSCROLL, 0);
}

TEST_F(UiLayerTest, MemoAddsBatchesOfLinesEachEndedByABreak) {
  TestForm form;
  ui::Memo memo(form, L"Memo1", Bounds(10, 10, 280, 150));
  const struct {
    const wchar_t* Before;
    std::vector<std::wstring> Added;
    const wchar_t* After;
    int Lines;
  } cases[] = {
      {L"", {L"a", L"b"}, L"a\r\nb\r\n", 2},
      {L"typed", {L"a"}, L"typed\r\na\r\n", 2},
      {L"typed\r\n", {L"a"}, L"typed\r\na\r\n", 2},
      {L"x\r\n", {L"", L"2 Files."}, L"x\r\n\r\n2 Files.\r\n", 3},
      {L"x", {}, L"x", 1},
      {L"", {}, L"", 0},
  };
  for (const auto& c : cases) {
    memo.SetText(c.Before);
    memo.AddLines(c.Added);
    EXPECT_EQ(memo.Text(), c.After) << c.Before;
    EXPECT_EQ(memo.LineCount(), c.Lines) << c.Before;
    EXPECT_EQ(static_cast<int>(memo.Lines().size()), c.Lines) << c.Before;
  }
  memo.SetText(L"x\r\n\r\ny");
  EXPECT_EQ(memo.Lines(), (std::vector<std::wstring>{L"x", L"", L"y"}));

  // One batch of many lines, appended after what is there.
  memo.SetText(L"first");
  std::vector<std::wstring> many;
  for (int i = 0; i < 20000; ++i) many.push_back(L"C:\\Files\\file" + std::to_wstring(i) + L".pdf");
  memo.AddLines(many);
  const std::vector<std::wstring> lines = memo.Lines();
  ASSERT_EQ(memo.LineCount(), 20001);
  ASSERT_EQ(lines.size(), 20001u);
  EXPECT_EQ(lines[0], L"first");
  EXPECT_EQ(lines[1], many[0]);
  EXPECT_EQ(lines[20000], many[19999]);
}

}  // namespace
}  // namespace korvane::testing
