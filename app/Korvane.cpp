// Program entry.
#include <windows.h>

#include <memory>

#include "app/OleSession.h"
#include "app/Unit1.h"
#include "app/uFrmAbout.h"
#include "app/uFrmEULA.h"
#include "ops/UserNumberFormat.h"
#include "settings/uFrmOutputFormat.h"
#include "settings/uFrmSettings.h"
#include "ui/Application.h"

namespace {

void RunProgram(korvane::OleSession& ole) {
  using korvane::ui::Application;
  // The agreement gate, before any other window exists: not accepted, the
  // program ends here.
  if (!korvane::TFrmEULA::Execute()) return;
  Application::Initialize();
  Application::SetTitle(L"Korvane");
  korvane::TakeUserNumberSeparators();
  auto form = std::make_unique<korvane::TForm1>(::GetCommandLineW());
  Application::SetMainForm(form.get());
  // After the main window, in this order: the Filters dialog, the About box
  // and the Settings dialog, whose creation applies the language to them all.
  auto filters = std::make_unique<korvane::TFrmOutputFormat>();
  auto about = std::make_unique<korvane::TFrmAbout>();
  auto settings = std::make_unique<korvane::TFrmSettings>();
  form->Show();
  Application::Run(*form);
  ole.End();
  // Ends at once, without destructors: a worker may still be reading.
  ::ExitProcess(0);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  korvane::OleSession ole;
  try {
    RunProgram(ole);
  } catch (...) {
  }
  ole.End();
  ::ExitProcess(0);
}
