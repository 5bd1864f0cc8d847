// The context-menu handler: Explorer initialises it with the selection, asks
// it for its menu item and invokes the item; the handler hands the first
// picked file to the program and returns at once.
#pragma once

#include <windows.h>

#include "shellext/HandlerSettings.h"

namespace korvane::shellext {

// Creates a handler object working with `settings` and returns its
// interface `iid` in `object` (IUnknown, IShellExtInit or IContextMenu).
HRESULT CreateContextMenuHandler(const HandlerSettings& settings, REFIID iid,
                                 void** object) noexcept;

}  // namespace korvane::shellext
