#include "app/ProgramWindows.h"

#include <iterator>

#include "app/Unit1.h"
#include "app/uFrmAbout.h"
#include "app/uFrmEULA.h"
#include "ops/CheckSumsForm.h"
#include "settings/uFrmOutputFormat.h"

namespace korvane {

namespace {

using enum TWindowTime;

// The Settings dialog comes last of the start-up: its creation applies the
// language to every window made before it; a window made later applies it
// to itself.
constexpr TProgramWindow kWindows[] = {
    {L"Form1", Main,
     [](const TWindowPlaces& p) -> std::unique_ptr<ui::Form> {
       return std::make_unique<TForm1>(p.CommandLine, p.Settings, p.MailslotName);
     }},
    {L"FrmEULA", Gate,
     [](const TWindowPlaces& p) -> std::unique_ptr<ui::Form> {
       return std::make_unique<TFrmEULA>(p.Settings, p.AppFolder);
     }},
    {L"FrmOutputFormat", Start,
     [](const TWindowPlaces& p) -> std::unique_ptr<ui::Form> {
       return std::make_unique<TFrmOutputFormat>(p.Settings);
     }},
    {L"FrmAbout", Start,
     [](const TWindowPlaces&) -> std::unique_ptr<ui::Form> {
       return std::make_unique<TFrmAbout>();
     }},
    {L"FrmSettings", Start,
     [](const TWindowPlaces& p) -> std::unique_ptr<ui::Form> {
       return std::make_unique<TFrmSettings>(p.Settings, p.AppFolder, p.HandlerKey);
     }},
    {L"FrmCheckSums", OnDemand,
     [](const TWindowPlaces& p) -> std::unique_ptr<ui::Form> {
       // Its choices are the user's own: the same key under the current user.
       return std::make_unique<TFrmCheckSums>(
           TSettingsLocation{HKEY_CURRENT_USER, p.Settings.Path});
     }},
};

}  // namespace

std::span<const TProgramWindow> ProgramWindows() { return kWindows; }

const TProgramWindow& ProgramWindow(std::wstring_view name) {
  for (const TProgramWindow& window : kWindows) {
    if (window.Name == name) return window;
  }
  throw std::logic_error("no such program window");
}

std::unique_ptr<ui::Form> MakeProgramWindow(std::wstring_view name, const TWindowPlaces& places) {
  std::unique_ptr<ui::Form> form = ProgramWindow(name).Make(places);
  if (form == nullptr || form->Handle() == nullptr || form->Name() != name) {
    throw std::logic_error("a program window that was not made as its row says");
  }
  return form;
}

std::vector<std::unique_ptr<ui::Form>> MakeStartWindows(const TWindowPlaces& places) {
  std::vector<std::unique_ptr<ui::Form>> made;
  for (const TProgramWindow& window : kWindows) {
    if (window.Time == Start) made.push_back(MakeProgramWindow(window.Name, places));
  }
  return made;
}

}  // namespace korvane
