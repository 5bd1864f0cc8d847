// The String Hash tab: the length of a line of text and its five digests,
// computed at once on the user-interface thread.
#pragma once

#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/PageControl.h"

namespace korvane {

class TStringHashTab {
 public:
  explicit TStringHashTab(ui::TabSheet& page);
  TStringHashTab(const TStringHashTab&) = delete;
  TStringHashTab& operator=(const TStringHashTab&) = delete;

  ui::Label Label2;
  ui::Edit Edit2;
  ui::Button Button4;
  ui::Label Label12;
  ui::Edit edStringLength;
  ui::Label Label13;
  ui::Edit edMD5String;
  ui::Label Label14;
  ui::Edit edSHA1String;
  ui::Label Label15;
  ui::Edit edSHA256String;
  ui::Label Label16;
  ui::Edit edSHA384String;
  ui::Label Label17;
  ui::Edit edSHA512String;
  ui::Button Button2;
  ui::Button Button17;

  void Button4Click();
  // The string report and the string results on the clipboard, once a
  // length is shown.
  void Button2Click();
  void Button17Click();

 private:
  template <class Build>
  std::wstring FieldsText(Build build);
};

}  // namespace korvane
