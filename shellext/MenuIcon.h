// The small picture beside the menu item: the program's icon.
#pragma once

#include <windows.h>

#include "win32/GdiHandles.h"

namespace korvane::shellext {

// The icon of resource `iconId` of `module` at the system's small-icon size,
// drawn into a 32-bit bitmap with its transparency, as menus take it. Null
// when the icon is missing or cannot be drawn.
UniqueBitmap SmallIconBitmap(HMODULE module, int iconId);

}  // namespace korvane::shellext
