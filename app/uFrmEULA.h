// The end-user agreement, shown once before the program starts: Accept lets
// it start and is remembered; Decline or closing the dialog ends it.
#pragma once

#include <string>

#include "settings/AppFolder.h"
#include "settings/SettingsLocation.h"
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/RichEdit.h"

namespace korvane {

class TFrmEULA : public ui::Form {
 public:
  // Shows "Eula.rtf" of `appFolder` (ending in a backslash); Accept writes
  // "EulaAccepted" under `settings`.
  TFrmEULA(TSettingsLocation settings, std::wstring appFolder);

  // True when the agreement is accepted, now or at an earlier start; the
  // dialog is shown only when it was not accepted before.
  static bool Execute(const TSettingsLocation& settings = ProgramSettingsLocation(),
                      const std::wstring& appFolder = GetAppFolder());

  ui::RichEdit RichEdit1;
  ui::Button Button1;
  ui::Button Button2;
  ui::LinkLabel Label1;

  void FormCreate();
  void Button1Click();
  void Button2Click();
  void Label1Click();

 private:
  TSettingsLocation settings_;
  std::wstring appFolder_;
};

}  // namespace korvane
