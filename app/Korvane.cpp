// Program entry.
#include <windows.h>

#include <memory>

#include "app/OleSession.h"
#include "app/Unit1.h"
#include "ops/UserNumberFormat.h"
#include "settings/uFrmOutputFormat.h"
#include "ui/Application.h"

namespace {

void RunProgram(korvane::OleSession& ole) {
  using korvane::ui::Application;
  // The agreement gate runs here, before any other window exists.
  Application::Initialize();
  Application::SetTitle(L"Korvane");
  korvane::TakeUserNumberSeparators();
  auto form = std::make_unique<korvane::TForm1>(::GetCommandLineW());
  Application::SetMainForm(form.get());
  // The Filters dialog, the About box and the Settings dialog are created
  // here, in this order, after the main window.
  const auto filters = std::make_unique<korvane::TFrmOutputFormat>();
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
