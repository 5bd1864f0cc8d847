// Program entry.
#include <windows.h>

#include <memory>

#include "app/OleSession.h"
#include "app/ProgramWindows.h"
#include "app/Unit1.h"
#include "app/uFrmEULA.h"
#include "ops/UserNumberFormat.h"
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
  korvane::TWindowPlaces places;
  places.CommandLine = ::GetCommandLineW();
  auto form = korvane::MakeProgramWindow<korvane::TForm1>(L"Form1", places);
  Application::SetMainForm(form.get());
  // After the main window, in the table's order: the Filters dialog, the
  // About box and the Settings dialog, whose creation applies the language to
  // them all.
  const auto dialogs = korvane::MakeStartWindows(places);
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
