// The agreement dialog in-process: what it shows, and what each way of
// ending it gives and writes.
#include <gtest/gtest.h>
#include <richedit.h>

#include <functional>
#include <string>

#include "app/WebLinks.h"
#include "app/uFrmEULA.h"
#include "tests/wine/dialogs_fixture.h"

namespace korvane::testing {
namespace {

// Runs `act` on the agreement dialog once it is up, from inside its modal
// loop; records what it saw.
struct DialogDriver {
  std::function<void(TFrmEULA&)> Act;
  bool Seen = false;
};
DialogDriver* gDriver = nullptr;

BOOL CALLBACK FindAgreement(HWND window, LPARAM found) {
  if (auto* dialog = dynamic_cast<TFrmEULA*>(ui::Window::FromHandle(window))) {
    if (::IsWindowVisible(window)) {
      *reinterpret_cast<TFrmEULA**>(found) = dialog;
      return FALSE;
    }
  }
  return TRUE;
}

void CALLBACK DriveAgreement(HWND, UINT, UINT_PTR id, DWORD) {
  TFrmEULA* dialog = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), &FindAgreement, reinterpret_cast<LPARAM>(&dialog));
  if (dialog == nullptr || gDriver == nullptr) return;
  ::KillTimer(nullptr, id);
  gDriver->Seen = true;
  gDriver->Act(*dialog);
}

class AgreementTest : public DialogsTest {
 protected:
  // Execute, with `act` run on the dialog if it appears.
  bool Run(std::function<void(TFrmEULA&)> act) {
    driver_ = DialogDriver{std::move(act)};
    gDriver = &driver_;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, &DriveAgreement);
    const bool accepted = TFrmEULA::Execute(settings_, AppFolder());
    ::KillTimer(nullptr, timer);
    gDriver = nullptr;
    return accepted;
  }
  bool Stored() const { return RegValueExists(settings_.Root, settings_.Path, L"EulaAccepted"); }

  DialogDriver driver_;
};

void PressAltF4(TFrmEULA& dialog) {
  ::PostMessageW(dialog.Handle(), WM_SYSKEYDOWN, VK_F4, LPARAM{1} << 29);
}

TEST_F(AgreementTest, EachWayOfEndingTheDialog) {
  struct Case {
    const char* Name;
    std::function<void(TFrmEULA&)> Act;
    bool Accepted;
  } cases[] = {
      {"Accept", [](TFrmEULA& d) { Click(d.Button1); }, true},
      {"Decline", [](TFrmEULA& d) { Click(d.Button2); }, false},
      {"Alt+F4", &PressAltF4, false},
      {"Esc", [](TFrmEULA& d) { ::PostMessageW(d.Button1.Handle(), WM_KEYDOWN, VK_ESCAPE, 0); },
       false},
  };
  for (const Case& c : cases) {
    ::RegDeleteTreeW(settings_.Root, settings_.Path.c_str() + 1);
    EXPECT_EQ(Run(c.Act), c.Accepted) << c.Name;
    EXPECT_TRUE(driver_.Seen) << c.Name;
    EXPECT_EQ(Stored(), c.Accepted) << c.Name;
    if (c.Accepted) {
      EXPECT_TRUE(RegReadBool(settings_.Root, settings_.Path, L"EulaAccepted"));
    }
  }
}

TEST_F(AgreementTest, StoredTrueShowsNothingAndStoredZeroAsksAgain) {
  RegWriteBool(settings_.Root, settings_.Path, L"EulaAccepted", true);
  EXPECT_TRUE(Run([](TFrmEULA& d) { Click(d.Button2); }));
  EXPECT_FALSE(driver_.Seen);

  RegWriteInteger(settings_.Root, settings_.Path, L"EulaAccepted", 0);
  EXPECT_FALSE(Run([](TFrmEULA& d) { Click(d.Button2); }));
  EXPECT_TRUE(driver_.Seen);
  EXPECT_FALSE(RegReadBool(settings_.Root, settings_.Path, L"EulaAccepted"));

  // Any number but 0 counts as accepted.
  RegWriteInteger(settings_.Root, settings_.Path, L"EulaAccepted", 2);
  EXPECT_TRUE(Run([](TFrmEULA& d) { Click(d.Button2); }));
  EXPECT_FALSE(driver_.Seen);
}

std::wstring FieldText(const ui::RichEdit& field) {
  GETTEXTLENGTHEX length{GTL_DEFAULT, 1200};
  const auto n =
      ::SendMessageW(field.Handle(), EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  ::GetWindowTextW(field.Handle(), text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(n));
  return text;
}

TEST_F(AgreementTest, TheDialogAndTheTextItShows) {
  folder_.Write(L"Eula.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\plain\\f0 Our terms\\par}");
  std::wstring shown;
  std::wstring caption;
  SIZE client{};
  DWORD style = 0;
  POINT centre{};
  ui::FontSpec font;
  bool readOnly = false;
  EXPECT_FALSE(Run([&](TFrmEULA& d) {
    shown = FieldText(d.RichEdit1);
    caption = d.Caption();
    client = d.ClientSize();
    style = static_cast<DWORD>(::GetWindowLongPtrW(d.Handle(), GWL_STYLE));
    RECT r{};
    ::GetWindowRect(d.Handle(), &r);
    centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    font = d.ChildFont();
    readOnly = (::GetWindowLongPtrW(d.RichEdit1.Handle(), GWL_STYLE) & ES_READONLY) != 0;
    EXPECT_TRUE(SameRectAs(d.RichEdit1.BoundsRect(), ui::Bounds(16, 16, 561, 249)));
    EXPECT_TRUE(SameRectAs(d.Button1.BoundsRect(), ui::Bounds(16, 280, 130, 25)));
    EXPECT_TRUE(SameRectAs(d.Button2.BoundsRect(), ui::Bounds(152, 280, 130, 25)));
    EXPECT_EQ(d.Button1.Caption(), L"&Accept");
    EXPECT_EQ(d.Button2.Caption(), L"&Decline");
    EXPECT_EQ(d.Label1.BoundsRect().left, 444);
    EXPECT_EQ(d.Label1.BoundsRect().top, 285);
    EXPECT_EQ(d.Label1.Caption(), WebAddressText(HomePageUrl));
    // The address ends inside the dialog.
    EXPECT_LE(d.Label1.BoundsRect().right, 595 - 8);
    ClickLink(d.Label1);
    Click(d.Button2);
  }));
  EXPECT_EQ(shown.substr(0, 9), L"Our terms");
  EXPECT_EQ(caption, L"End User License Agreement");
  EXPECT_EQ(client.cx, 595);
  EXPECT_EQ(client.cy, 322);
  EXPECT_FALSE(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_LE(std::abs(centre.x - ::GetSystemMetrics(SM_CXSCREEN) / 2), 1);
  EXPECT_LE(std::abs(centre.y - ::GetSystemMetrics(SM_CYSCREEN) / 2), 1);
  EXPECT_EQ(font, (ui::FontSpec{L"MS Sans Serif", 11}));
  EXPECT_TRUE(readOnly);
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(started_[0], (ui::ShellCommand{L"open", std::wstring(HomePageUrl), L"", L"", SW_SHOW}));
}

TEST_F(AgreementTest, AMissingOrBrokenFileLeavesTheFieldEmptyAndTheButtonsWork) {
  std::wstring shown = L"<not seen>";
  EXPECT_TRUE(Run([&](TFrmEULA& d) {
    shown = FieldText(d.RichEdit1);
    Click(d.Button1);
  }));
  EXPECT_EQ(shown, L"");
  ::RegDeleteTreeW(settings_.Root, settings_.Path.c_str() + 1);
  folder_.Write(L"Eula.rtf", std::string("\x00\x01\x02 not rich text", 18));
  shown = L"<not seen>";
  EXPECT_FALSE(Run([&](TFrmEULA& d) {
    shown = FieldText(d.RichEdit1);
    Click(d.Button2);
  }));
  EXPECT_EQ(shown.find(L"rich"), std::wstring::npos) << shown.size();
}

}  // namespace
}  // namespace korvane::testing
