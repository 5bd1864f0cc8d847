// The About box: the program's name, version and maker, and links to the
// maker's pages. Made at start-up, shown modally from Help > About.
#pragma once

#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Panel.h"

namespace korvane {

class TFrmAbout : public ui::Form {
 public:
  TFrmAbout();
  ~TFrmAbout() override;

  ui::Panel Panel1;
  ui::Image Image1;
  ui::Bevel Bevel2;
  ui::Label Label1;
  ui::Label Label7;
  ui::Label Label2;
  ui::LinkLabel Label3;
  ui::Bevel Bevel1;
  ui::Image Image2;
  ui::LinkLabel Label4;
  ui::Image Image3;
  ui::LinkLabel Label5;
  ui::Image Image4;
  ui::LinkLabel Label6;

  void Label3Click();
  void Label4Click();
  void Label5Click();
  void Label6Click();
};

// The About box while it exists.
extern TFrmAbout* FrmAbout;

}  // namespace korvane
