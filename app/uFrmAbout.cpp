#include "app/uFrmAbout.h"

#include "app/WebLinks.h"

namespace korvane {

using ui::Bounds;

TFrmAbout* FrmAbout = nullptr;

namespace {

constexpr int kClientWidth = 478;
constexpr int kClientHeight = 334;
constexpr int kHeaderHeight = 53;
const ui::FontSpec kDialogFont{L"MS Sans Serif", 11};
const ui::FontSpec kTitleFont{L"Tahoma", 13, true};
const ui::FontSpec kTextFont{L"Tahoma", 11, true};

}  // namespace

TFrmAbout::TFrmAbout()
    : Form(L"FrmAbout", ui::kDialogStyle, kDialogFont),
      Panel1(*this, L"Panel1", Bounds(0, 0, kClientWidth, kHeaderHeight)),
      Image1(Panel1, L"Image1", Bounds(42, 16, 154, 31), L"LOGO"),
      Bevel2(*this, L"Bevel2", Bounds(0, kHeaderHeight, kClientWidth, 2)),
      Label1(*this, L"Label1", 42, 80, L"Vellumark Korvane"),
      Label7(*this, L"Label7", 42, 111, L"v3.6.0.0 (20 December 2026)"),
      Label2(*this, L"Label2", 42, 139, L"Made by Vellumark"),
      Label3(*this, L"Label3", 42, 166, WebAddressText(HomePageUrl)),
      Bevel1(*this, L"Bevel1", Bounds(-67, 202, 545, 2)),
      Image2(*this, L"Image2", Bounds(42, 227, 16, 16), L"TWITTER16"),
      Label4(*this, L"Label4", 72, 227, L"Follow us on Twitter \u00BB"),
      Image3(*this, L"Image3", Bounds(42, 254, 16, 16), L"FACEBOOK16"),
      Label5(*this, L"Label5", 72, 255, L"Follow us on Facebook \u00BB"),
      Image4(*this, L"Image4", Bounds(42, 281, 16, 16), L"DONATE16"),
      Label6(*this, L"Label6", 72, 281, L"Support this project \u00BB") {
  FrmAbout = this;
  SetCaption(L"About");
  Panel1.SetBackgroundRole(ui::Role::Header);
  Label1.SetFont(kTitleFont);
  Label7.SetFont(kTextFont);
  Label2.SetFont(kTextFont);
  Label3.SetFont(kTextFont.WithUnderline());
  Label3.OnClick = [this] { Label3Click(); };
  Label4.OnClick = [this] { Label4Click(); };
  Label5.OnClick = [this] { Label5Click(); };
  Label6.OnClick = [this] { Label6Click(); };
  SetClientSize(kClientWidth, kClientHeight);
}

TFrmAbout::~TFrmAbout() {
  if (FrmAbout == this) FrmAbout = nullptr;
}

void TFrmAbout::Label3Click() { OpenWebPage(HomePageUrl); }
void TFrmAbout::Label4Click() { OpenWebPage(TwitterPageUrl); }
void TFrmAbout::Label5Click() { OpenWebPage(FacebookPageUrl); }
void TFrmAbout::Label6Click() { OpenWebPage(DonatePageUrl); }

}  // namespace korvane
