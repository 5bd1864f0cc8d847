// The library's entry points, named in Ferrulet.def.
#include <olectl.h>
#include <windows.h>

#include "shellext/ClassFactory.h"
#include "shellext/HandlerIdentity.h"
#include "shellext/HandlerSettings.h"
#include "shellext/ModuleCounts.h"
#include "shellext/Registration.h"
#include "shellext/ThisModule.h"

using namespace korvane::shellext;

namespace {

const ClassesPlace kClassesRoot{HKEY_CLASSES_ROOT, L"", OtherBuildsView()};

}  // namespace

extern "C" {

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!IsEqualCLSID(clsid, kHandlerClsid)) return CLASS_E_CLASSNOTAVAILABLE;
  try {
    return CreateClassFactory(InstalledSettings(), iid, object);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

STDAPI DllCanUnloadNow() { return CanUnload() ? S_OK : S_FALSE; }

STDAPI DllRegisterServer() {
  try {
    const std::wstring path = ThisModulePath();
    if (path.empty()) return SELFREG_E_CLASS;
    return RegisterHandler(kClassesRoot, path);
  } catch (...) {
    UnregisterHandler(kClassesRoot);
    return SELFREG_E_CLASS;
  }
}

STDAPI DllUnregisterServer() {
  try {
    return UnregisterHandler(kClassesRoot);
  } catch (...) {
    return SELFREG_E_CLASS;
  }
}

}  // extern "C"
