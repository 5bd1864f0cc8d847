// The small picture beside the menu item: the program's icon.
#pragma once

#include <windows.h>

#include "win32/GdiHandles.h"

namespace korvane::shellext {

// The icon of resource `iconId` of `module` at the small-icon size for `dpi`,
// drawn into a 32-bit bitmap with its transparency, as menus take it. The
// icon resource holds each size drawn, so the nearest one is used and not a
// small one stretched. Null when the icon is missing or cannot be drawn.
UniqueBitmap SmallIconBitmap(HMODULE module, int iconId, UINT dpi);

// The DPI of a menu that this thread opens now: it opens where the mouse is.
UINT MenuDpi();

}  // namespace korvane::shellext
