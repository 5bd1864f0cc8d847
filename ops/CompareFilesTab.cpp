#include "ops/CompareFilesTab.h"

namespace korvane {

using ui::Bounds;

TCompareFilesTab::TCompareFilesTab(ui::TabSheet& page)
    : Label21(page, L"Label21", 24, 24, L"Select the first file:"),
      LabeledEdit11(page, L"LabeledEdit11", Bounds(24, 47, 475, 23)),
      Button3(page, L"Button3", Bounds(506, 46, 140, 25), L"Browse..."),
      Label22(page, L"Label22", 24, 88, L"Select the second file:"),
      LabeledEdit12(page, L"LabeledEdit12", Bounds(24, 111, 475, 23)),
      Button5(page, L"Button5", Bounds(506, 110, 140, 25), L"Browse..."),
      Button6(page, L"Button6", Bounds(24, 151, 140, 25), L"Compare"),
      Label3(page, L"Label3", 24, 205, L"<output>") {
  Label3.SetFont(Label3.Font().WithBold());
  Label3.SetVisible(false);
}

}  // namespace korvane
