#include "shellext/ClassFactory.h"

#include <unknwn.h>

#include <new>

#include "shellext/ContextMenuHandler.h"
#include "shellext/ModuleCounts.h"

namespace korvane::shellext {
namespace {

class ClassFactory final : public IClassFactory {
 public:
  explicit ClassFactory(const HandlerSettings& settings) : settings_(settings) { ObjectCreated(); }
  ~ClassFactory() { ObjectDestroyed(); }
  ClassFactory(const ClassFactory&) = delete;
  ClassFactory& operator=(const ClassFactory&) = delete;

  STDMETHODIMP QueryInterface(REFIID iid, void** object) noexcept override {
    if (!object) return E_POINTER;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IClassFactory)) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() noexcept override { return ::InterlockedIncrement(&references_); }
  STDMETHODIMP_(ULONG) Release() noexcept override {
    const LONG left = ::InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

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
  volatile LONG references_ = 1;
  const HandlerSettings settings_;
};

}  // namespace

HRESULT CreateClassFactory(const HandlerSettings& settings, REFIID iid, void** object) noexcept {
  if (!object) return E_POINTER;
  *object = nullptr;
  try {
    auto* factory = new (std::nothrow) ClassFactory(settings);
    if (!factory) return E_OUTOFMEMORY;
    const HRESULT result = factory->QueryInterface(iid, object);
    factory->Release();
    return result;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

}  // namespace korvane::shellext
