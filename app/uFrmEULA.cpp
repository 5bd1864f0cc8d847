#include "app/uFrmEULA.h"

#include "app/ProgramWindows.h"
#include "app/WebLinks.h"
#include "settings/CreationSteps.h"
#include "settings/uRegistryFunctions.h"

namespace korvane {

using ui::Bounds;

namespace {

constexpr int kClientWidth = 595;
constexpr int kClientHeight = 322;
// A fixed border with a title and no title-bar buttons at all.
constexpr ui::FormStyle kNoButtonsStyle{WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME};
const ui::FontSpec kDialogFont{L"MS Sans Serif", 11};

}  // namespace

TFrmEULA::TFrmEULA(TSettingsLocation settings, std::wstring appFolder)
    : Form(L"FrmEULA", kNoButtonsStyle, kDialogFont),
      RichEdit1(*this, L"RichEdit1", Bounds(16, 16, 561, 249)),
      Button1(*this, L"Button1", Bounds(16, 280, 130, 25), L"&Accept"),
      Button2(*this, L"Button2", Bounds(152, 280, 130, 25), L"&Decline"),
      Label1(*this, L"Label1", 444, 285, WebAddressText(HomePageUrl)),
      settings_(std::move(settings)),
      appFolder_(std::move(appFolder)) {
  SetCaption(L"End User License Agreement");
  SetClientSize(kClientWidth, kClientHeight);
  CenterOnScreen();
  SetDefaultButton(&Button1);
  Button1.OnClick = [this] { Button1Click(); };
  Button2.OnClick = [this] { Button2Click(); };
  Label1.OnClick = [this] { Label1Click(); };
  FormCreate();
}

bool TFrmEULA::Execute(const TSettingsLocation& settings, const std::wstring& appFolder) {
  // A value of the wrong kind is shown and counts as not accepted.
  bool accepted = false;
  RunShowingRegistryError(
      nullptr, [&] { accepted = RegReadBool(settings.Root, settings.Path, L"EulaAccepted"); });
  if (accepted) return true;
  TWindowPlaces places;
  places.Settings = settings;
  places.AppFolder = appFolder;
  const auto dialog = MakeProgramWindow<TFrmEULA>(L"FrmEULA", places);
  return dialog->ShowModal() == ui::mrOk;
}

void TFrmEULA::FormCreate() {
  // A missing file leaves the field empty; a broken one leaves it as far as
  // loading got. Either way the buttons work.
  const std::wstring path = appFolder_ + L"Eula.rtf";
  if (IsFileFollowingLinks(path)) RichEdit1.LoadFromFile(path);
}

void TFrmEULA::Button1Click() {
  try {
    RegWriteBool(settings_.Root, settings_.Path, L"EulaAccepted", true);
  } catch (const ERegistry&) {
    // Not remembered: the agreement is asked again at the next start.
  }
  SetModalResult(ui::mrOk);
}

void TFrmEULA::Button2Click() { SetModalResult(ui::mrAbort); }

void TFrmEULA::Label1Click() { OpenWebPage(HomePageUrl); }

}  // namespace korvane
