#include "ops/VerifyChecksumTab.h"

namespace korvane {

using ui::Bounds;

TVerifyChecksumTab::TVerifyChecksumTab(ui::TabSheet& page)
    : Label6(page, L"Label6", 24, 24, L"Select file to verify:"),
      LabeledEdit13(page, L"LabeledEdit13", Bounds(24, 47, 475, 23)),
      Button7(page, L"Button7", Bounds(506, 46, 140, 25), L"Browse..."),
      Label20(page, L"Label20", 24, 88, L"Write MD5 checksum here:"),
      LabeledEdit14(page, L"LabeledEdit14", Bounds(24, 111, 475, 23)),
      Button16(page, L"Button16", Bounds(506, 110, 140, 25), L"Paste"),
      Button9(page, L"Button9", Bounds(24, 151, 140, 25), L"Verify"),
      Label4(page, L"Label4", 24, 205, L"<output>") {
  Label4.SetFont(Label4.Font().WithBold());
  Label4.SetVisible(false);
}

}  // namespace korvane
