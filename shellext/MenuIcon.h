// The small picture beside the menu item: the program's icon.
#pragma once

#include <windows.h>

#include "win32/UniqueResource.h"

namespace korvane::shellext {

struct BitmapTraits {
  using Type = HBITMAP;
  static Type Invalid() noexcept { return nullptr; }
  static void Close(Type bitmap) noexcept { ::DeleteObject(bitmap); }
};
using UniqueBitmap = UniqueResource<BitmapTraits>;

// The icon of resource `iconId` of `module` at the system's small-icon size,
// drawn into a 32-bit bitmap with its transparency, as menus take it. Null
// when the icon is missing or cannot be drawn.
UniqueBitmap SmallIconBitmap(HMODULE module, int iconId);

}  // namespace korvane::shellext
