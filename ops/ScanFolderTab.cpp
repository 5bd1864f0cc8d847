#include "ops/ScanFolderTab.h"

namespace korvane {

using ui::Bounds;

TScanFolderTab::TScanFolderTab(ui::TabSheet& page)
    : Label10(page, L"Label10", 24, 24, L"Select folder to scan:"),
      edFolder(page, L"edFolder", Bounds(24, 47, 440, 23)),
      Button10(page, L"Button10", Bounds(470, 46, 29, 25), L"..."),
      Label11(page, L"Label11", 520, 24, L"File mask:"),
      edFileMask(page, L"edFileMask", Bounds(520, 47, 169, 23)),
      Memo1(page, L"Memo1", Bounds(24, 84, 665, 214)),
      Button8(page, L"Button8", Bounds(24, 310, 140, 25), L"Scan"),
      Button14(page, L"Button14", Bounds(171, 310, 140, 25), L"Stop"),
      Button11(page, L"Button11", Bounds(402, 310, 140, 25), L"Filters"),
      Button12(page, L"Button12", Bounds(549, 310, 140, 25), L"Export") {
  edFileMask.SetText(L"*.pdf");
  Memo1.SetFont(ui::FontSpec{L"Courier New", 12});
  Button8.SetFont(Button8.Font().WithBold());
  Button14.SetEnabled(false);
}

}  // namespace korvane
