// The About box and the commands that open web pages and the files beside
// the program, seen through the shell seam.
#include <gtest/gtest.h>

#include <string>

#include "app/WebLinks.h"
#include "settings/AppFolder.h"
#include "tests/wine/dialogs_fixture.h"

namespace korvane::testing {
namespace {

using AboutBoxTest = DialogsTest;

ui::ShellCommand Open(std::wstring_view what) {
  return {L"open", std::wstring(what), L"", L"", SW_SHOW};
}

void ClickImage(const ui::Image& image) {
  ::SendMessageW(image.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  ::SendMessageW(image.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

TEST_F(AboutBoxTest, Layout) {
  CreateAll();
  TFrmAbout& box = *about;
  EXPECT_EQ(box.Caption(), L"About");
  EXPECT_EQ(box.ClientSize().cx, 478);
  EXPECT_EQ(box.ClientSize().cy, 334);
  const auto style = static_cast<DWORD>(::GetWindowLongPtrW(box.Handle(), GWL_STYLE));
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
  EXPECT_EQ(box.ChildFont(), (ui::FontSpec{L"MS Sans Serif", 11}));
  EXPECT_EQ(box.Panel1.BackgroundColor(), RGB(255, 255, 255));
  EXPECT_EQ(box.Panel1.BoundsRect().bottom, 53);
  EXPECT_EQ(box.Panel1.BoundsRect().right, 478);
  EXPECT_TRUE(box.Image1.HasPicture());
  EXPECT_EQ(box.Image1.BoundsRect().left, 42);
  EXPECT_EQ(box.Image1.BoundsRect().top, 16);
  EXPECT_EQ(box.Bevel2.BoundsRect().top, 53);
  EXPECT_EQ(box.Bevel1.BoundsRect().left, -67);
  EXPECT_EQ(box.Bevel1.BoundsRect().top, 202);
  EXPECT_EQ(box.Bevel1.BoundsRect().right - box.Bevel1.BoundsRect().left, 545);
  struct Text {
    const ui::Label* Label;
    int Left, Top;
    ui::FontSpec Font;
  } texts[] = {
      {&box.Label1, 42, 80, {L"Tahoma", 13, true}},
      {&box.Label7, 42, 111, {L"Tahoma", 11, true}},
      {&box.Label2, 42, 139, {L"Tahoma", 11, true}},
      {&box.Label3, 42, 166, {L"Tahoma", 11, true, true}},
      {&box.Label4, 72, 227, {L"MS Sans Serif", 11, true, true}},
      {&box.Label5, 72, 255, {L"MS Sans Serif", 11, true, true}},
      {&box.Label6, 72, 281, {L"MS Sans Serif", 11, true, true}},
  };
  for (const Text& t : texts) {
    EXPECT_EQ(t.Label->BoundsRect().left, t.Left) << t.Top;
    EXPECT_EQ(t.Label->BoundsRect().top, t.Top) << t.Top;
    EXPECT_EQ(t.Label->Font(), t.Font) << t.Top;
  }
  EXPECT_EQ(box.Label1.Caption(), L"Vellumark Korvane");
  EXPECT_EQ(box.Label7.Caption().rfind(L"v3.6.0.0 (", 0), 0u);
  EXPECT_EQ(box.Label7.Caption().back(), L')');
  EXPECT_EQ(box.Label3.Caption(), WebAddressText(HomePageUrl));
  EXPECT_EQ(box.Label4.Caption(), L"Follow us on Twitter \u00BB");
  EXPECT_EQ(box.Label5.Caption(), L"Follow us on Facebook \u00BB");
  EXPECT_EQ(box.Label6.Caption(), L"Support this project \u00BB");
  struct Icon {
    const ui::Image* Image;
    int Top;
  } icons[] = {{&box.Image2, 227}, {&box.Image3, 254}, {&box.Image4, 281}};
  for (const Icon& i : icons) {
    EXPECT_TRUE(i.Image->HasPicture()) << i.Top;
    EXPECT_TRUE(SameRectAs(i.Image->BoundsRect(), ui::Bounds(42, i.Top, 16, 16))) << i.Top;
  }
}

TEST_F(AboutBoxTest, HelpAboutShowsItModallyCentredOverTheMainWindow) {
  CreateAll();
  const ModalLook look = ShowFromMenu(*about, main->About1,
                                      [this] { ::PostMessageW(about->Handle(), WM_CLOSE, 0, 0); });
  EXPECT_TRUE(look.Shown);
  EXPECT_TRUE(look.OwnerDisabled);
  EXPECT_TRUE(look.CentredOverMain);
  EXPECT_FALSE(::IsWindowVisible(about->Handle()));
  EXPECT_TRUE(::IsWindowEnabled(main->Handle()));
}

TEST_F(AboutBoxTest, EveryLinkOpensItsPageThroughTheShell) {
  CreateAll();
  ClickLink(about->Label3);
  ClickLink(about->Label4);
  ClickLink(about->Label5);
  ClickLink(about->Label6);
  ClickImage(main->imgDonate);
  ClickImage(main->imgFacebookLike);
  ::SendMessageW(main->Handle(), WM_COMMAND, main->Homepage1.Command(), 0);
  const std::vector<ui::ShellCommand> expected = {
      Open(HomePageUrl),   Open(TwitterPageUrl),  Open(FacebookPageUrl), Open(DonatePageUrl),
      Open(DonatePageUrl), Open(FacebookPageUrl), Open(HomePageUrl)};
  EXPECT_EQ(started_, expected);
}

TEST_F(AboutBoxTest, TheWebAddressesHaveTheirShapes) {
  EXPECT_EQ(HomePageUrl.rfind(L"https://", 0), 0u);
  EXPECT_EQ(HomePageUrl.back(), L'/');
  EXPECT_EQ(std::wstring(DonatePageUrl), std::wstring(HomePageUrl) + L"donate/");
  EXPECT_EQ(FacebookPageUrl.rfind(L"https://www.facebook.com/", 0), 0u);
  EXPECT_GT(FacebookPageUrl.size(), std::wstring_view(L"https://www.facebook.com/").size());
  EXPECT_EQ(TwitterPageUrl.rfind(L"https://twitter.com/", 0), 0u);
  EXPECT_EQ(WebAddressText(L"https://vellumark.example/"), L"vellumark.example");
  EXPECT_EQ(WebAddressText(L"http://a.example/b/"), L"a.example/b");
  EXPECT_GT(TwitterPageUrl.size(), std::wstring_view(L"https://twitter.com/").size());
}

TEST_F(AboutBoxTest, TheMenuOpensTheShippedFilesAndNothingWhenAFileIsMissing) {
  CreateAll();
  ::SendMessageW(main->Handle(), WM_COMMAND, main->OpenChangelog1.Command(), 0);
  ::SendMessageW(main->Handle(), WM_COMMAND, main->OpenEULA1.Command(), 0);
  const std::vector<ui::ShellCommand> expected = {Open(GetAppFolder() + L"ChangeLog.txt"),
                                                  Open(GetAppFolder() + L"EULA.RTF")};
  EXPECT_EQ(started_, expected);
  started_.clear();
  OpenFileBesideProgram(folder_.Path(), L"ChangeLog.txt");
  folder_.MakeFolder(L"EULA.RTF");
  OpenFileBesideProgram(folder_.Path(), L"EULA.RTF");
  EXPECT_TRUE(started_.empty());
  const std::wstring changes = folder_.Write(L"ChangeLog.txt", "3.6.0.0\r\n");
  OpenFileBesideProgram(folder_.Path(), L"ChangeLog.txt");
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(started_[0], Open(changes));
}

}  // namespace
}  // namespace korvane::testing
