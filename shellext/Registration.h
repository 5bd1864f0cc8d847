// The registry keys that make Explorer load the handler: the class with its
// library, and the context-menu handler key for every file type.
#pragma once

#include <windows.h>

#include <string>

namespace korvane::shellext {

// Where the class keys live: a root and a path below it that ends in a
// backslash or is empty. The library registers itself at
// {HKEY_CLASSES_ROOT, ""}; tests use a place of their own.
struct ClassesPlace {
  HKEY Root;
  std::wstring Prefix;
};

// Writes "CLSID\{class}" (InprocServer32 = `libraryPath`, ThreadingModel
// "Apartment") and "*\shellex\ContextMenuHandlers\Quenfold" (default value:
// the class). On failure nothing of it is left behind.
HRESULT RegisterHandler(const ClassesPlace& place, const std::wstring& libraryPath);

// Removes the keys that RegisterHandler writes, and the handler list keys
// above the handler key when that leaves them empty. Keys already absent are
// no failure.
HRESULT UnregisterHandler(const ClassesPlace& place);

}  // namespace korvane::shellext
