// The file that the user picked in Explorer, from the selection's data object.
#pragma once

#include <objidl.h>

#include <string>

namespace korvane::shellext {

// The full path of the first item of the selection when it is a file of the
// file system; empty when the selection offers no file-system paths, is
// empty, or its first item is a folder or cannot be found. Paths of any
// length are read whole.
std::wstring FirstPickedFile(IDataObject* selection);

}  // namespace korvane::shellext
