// The class factory that COM asks for handler objects.
#pragma once

#include <windows.h>

#include "shellext/HandlerSettings.h"

namespace korvane::shellext {

// Creates a class factory whose objects work with `settings` and returns
// its interface `iid` (IUnknown or IClassFactory) in `object`.
HRESULT CreateClassFactory(const HandlerSettings& settings, REFIID iid, void** object) noexcept;

}  // namespace korvane::shellext
