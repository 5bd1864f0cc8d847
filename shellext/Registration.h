// The registry keys that make Explorer load the handler: the class with its
// library, and the context-menu handler key for every file type.
#pragma once

#include <windows.h>

#include <string>

namespace korvane::shellext {

// Where the class keys live: a root and a path below it that ends in a
// backslash or is empty. The library registers itself at
// {HKEY_CLASSES_ROOT, "", OtherBuildsView()}; tests use a place of their own.
struct ClassesPlace {
  HKEY Root;
  std::wstring Prefix;
  // The access flag that opens the other build's class keys at the same
  // place (its registry view), 0 when there is no other view.
  REGSAM OtherView = 0;
};

// On 64-bit Windows the other build's registry view: the 32-bit one for the
// x86-64 build, the 64-bit one for the i386 build; 0 on 32-bit Windows. The
// class keys are kept per view, the handler key is shared by both.
REGSAM OtherBuildsView();

// Writes "CLSID\{class}" (InprocServer32 = `libraryPath`, ThreadingModel
// "Apartment") and "*\shellex\ContextMenuHandlers\Quenfold" (default value:
// the class). On failure nothing of it is left behind.
HRESULT RegisterHandler(const ClassesPlace& place, const std::wstring& libraryPath);

// Removes the class keys that RegisterHandler writes and, unless the other
// view still holds a registration of the class (the other build, installed
// beside this one), the shared handler key and the handler list keys above
// it when that leaves them empty. Keys already absent are no failure.
HRESULT UnregisterHandler(const ClassesPlace& place);

}  // namespace korvane::shellext
