#include "shellext/ClassFactory.h"

#include "shellext/ComObject.h"
#include "shellext/ContextMenuHandler.h"
#include "shellext/ModuleCounts.h"

namespace korvane::shellext {
namespace {

class ClassFactory final : public ComObject<ClassFactory, IClassFactory> {
 public:
  explicit ClassFactory(const HandlerSettings& settings) : settings_(settings) {}

  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) noexcept override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return CreateContextMenuHandler(settings_, iid, object);
  }

  STDMETHODIMP LockServer(BOOL lock) noexcept override {
    if (lock) {
      ServerLocked();
    } else {
      ServerUnlocked();
    }
    return S_OK;
  }

 private:
  const HandlerSettings settings_;
};

}  // namespace

HRESULT CreateClassFactory(const HandlerSettings& settings, REFIID iid, void** object) noexcept {
  return CreateComObject<ClassFactory>(iid, object, settings);
}

}  // namespace korvane::shellext
