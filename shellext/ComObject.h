// IUnknown for the library's objects, written once: a reference count that
// deletes the object at its last release, the module's count of live
// objects, and QueryInterface over the interfaces the object implements.
#pragma once

#include <unknwn.h>
#include <windows.h>

#include <new>
#include <utility>

#include "shellext/ModuleCounts.h"

namespace korvane::shellext {

// `Object` derives from ComObject<Object, First, Rest...> and implements the
// interfaces named; IUnknown is reached through `First`.
template <class Object, class First, class... Rest>
class ComObject : public First, public Rest... {
 public:
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  STDMETHODIMP QueryInterface(REFIID iid, void** object) noexcept override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (IsEqualIID(iid, IID_IUnknown)) {
      *object = static_cast<First*>(this);
    } else {
      static_cast<void>((Offer<First>(iid, object) || ... || Offer<Rest>(iid, object)));
    }
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() noexcept override { return ::InterlockedIncrement(&references_); }
  STDMETHODIMP_(ULONG) Release() noexcept override {
    const LONG left = ::InterlockedDecrement(&references_);
    if (left == 0) delete static_cast<Object*>(this);
    return static_cast<ULONG>(left);
  }

 protected:
  ComObject() noexcept { ObjectCreated(); }
  ~ComObject() { ObjectDestroyed(); }

 private:
  template <class Interface>
  bool Offer(REFIID iid, void** object) noexcept {
    if (!IsEqualIID(iid, __uuidof(Interface))) return false;
    *object = static_cast<Interface*>(this);
    return true;
  }

  // The creator's reference.
  volatile LONG references_ = 1;
};

// Makes an `Object` from `arguments` and returns its interface `iid` in
// `object`; the object goes again when it has no such interface.
template <class Object, class... Arguments>
HRESULT CreateComObject(REFIID iid, void** object, Arguments&&... arguments) noexcept {
  if (!object) return E_POINTER;
  *object = nullptr;
  try {
    auto* created = new (std::nothrow) Object(std::forward<Arguments>(arguments)...);
    if (!created) return E_OUTOFMEMORY;
    const HRESULT result = created->QueryInterface(iid, object);
    created->Release();
    return result;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

}  // namespace korvane::shellext
