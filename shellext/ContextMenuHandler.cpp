#include "shellext/ContextMenuHandler.h"

#include <shellapi.h>
#include <shlobj.h>

#include <new>
#include <string>
#include <string_view>

#include "shellext/ComObject.h"
#include "shellext/HandlerIdentity.h"
#include "shellext/MenuIcon.h"
#include "shellext/PathHandover.h"
#include "shellext/PickedFile.h"

namespace korvane::shellext {
namespace {

constexpr UINT kCommandOffset = 0;
// kVerb in 8-bit text.
constexpr char kVerbAnsi[] = "korvane";
constexpr std::wstring_view kHelpText = L"Computes the checksums of the file in Korvane";

// What an exception inside a method becomes: nothing crosses to Explorer.
HRESULT ResultOfException() noexcept {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

// Copies `text` into a buffer of `capacity` characters with its zero; a text
// that does not fit is cut and reported.
template <class Char, class Text>
HRESULT CopyText(const Text& text, Char* buffer, UINT capacity) noexcept {
  if (!buffer || capacity == 0) return E_INVALIDARG;
  const size_t fits = text.size() < capacity ? text.size() : capacity - 1;
  for (size_t i = 0; i < fits; ++i) buffer[i] = static_cast<Char>(text[i]);
  buffer[fits] = 0;
  return fits == text.size() ? S_OK : HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
}

bool IsOurVerb(const char* verb) noexcept { return ::lstrcmpiA(verb, kVerbAnsi) == 0; }

bool IsOurVerb(const wchar_t* verb) noexcept {
  return ::lstrcmpiW(verb, kVerb.data()) == 0;  // a literal: ends in a zero
}

class ContextMenuHandler final : public ComObject<ContextMenuHandler, IShellExtInit, IContextMenu> {
 public:
  explicit ContextMenuHandler(const HandlerSettings& settings) : settings_(settings) {}

  // IShellExtInit
  STDMETHODIMP Initialize(PCIDLIST_ABSOLUTE, IDataObject* selection, HKEY) noexcept override {
    try {
      file_.clear();
      file_ = FirstPickedFile(selection);
      return file_.empty() ? E_INVALIDARG : S_OK;
    } catch (...) {
      return ResultOfException();
    }
  }

  // IContextMenu
  STDMETHODIMP QueryContextMenu(HMENU menu, UINT index, UINT firstId, UINT lastId,
                                UINT flags) noexcept override {
    try {
      if (!menu) return E_INVALIDARG;
      if (file_.empty() || (flags & CMF_DEFAULTONLY) || firstId + kCommandOffset > lastId) {
        return MAKE_HRESULT(SEVERITY_SUCCESS, FACILITY_NULL, 0);
      }
      caption_ = MenuCaption(settings_.Language);
      // The picture follows the DPI of the menu it goes into.
      if (const UINT dpi = MenuDpi(); !icon_ || iconDpi_ != dpi) {
        icon_ = SmallIconBitmap(settings_.IconModule, kIconId, dpi);
        iconDpi_ = dpi;
      }
      MENUITEMINFOW item{};
      item.cbSize = sizeof item;
      item.fMask = MIIM_ID | MIIM_STRING | (icon_ ? MIIM_BITMAP : 0);
      item.wID = firstId + kCommandOffset;
      item.dwTypeData = caption_.data();
      item.hbmpItem = icon_.get();
      if (!::InsertMenuItemW(menu, index, TRUE, &item)) return HRESULT_FROM_WIN32(::GetLastError());
      return MAKE_HRESULT(SEVERITY_SUCCESS, FACILITY_NULL, kCommandOffset + 1);
    } catch (...) {
      return ResultOfException();
    }
  }

  STDMETHODIMP InvokeCommand(CMINVOKECOMMANDINFO* info) noexcept override {
    try {
      if (!info || info->cbSize < sizeof(CMINVOKECOMMANDINFO)) return E_INVALIDARG;
      const bool unicode =
          info->cbSize >= sizeof(CMINVOKECOMMANDINFOEX) && (info->fMask & CMIC_MASK_UNICODE) != 0;
      const auto* wide = reinterpret_cast<const CMINVOKECOMMANDINFOEX*>(info);
      bool ours = false;
      if (unicode && !IS_INTRESOURCE(wide->lpVerbW)) {
        ours = IsOurVerb(wide->lpVerbW);
      } else if (!IS_INTRESOURCE(info->lpVerb)) {
        ours = IsOurVerb(info->lpVerb);
      } else {
        ours = LOWORD(reinterpret_cast<UINT_PTR>(info->lpVerb)) == kCommandOffset;
      }
      if (!ours) return E_FAIL;
      if (file_.empty()) return E_UNEXPECTED;
      return HandOver(info->hwnd, (info->fMask & CMIC_MASK_FLAG_NO_UI) != 0);
    } catch (...) {
      return ResultOfException();
    }
  }

  STDMETHODIMP GetCommandString(UINT_PTR command, UINT type, UINT*, CHAR* name,
                                UINT capacity) noexcept override {
    try {
      if (command != kCommandOffset) return E_INVALIDARG;
      auto* wideName = reinterpret_cast<wchar_t*>(name);
      switch (type) {
        case GCS_VERBA:
          return CopyText(std::string_view(kVerbAnsi), name, capacity);
        case GCS_VERBW:
          return CopyText(kVerb, wideName, capacity);
        case GCS_HELPTEXTA:
          return CopyText(std::string(kHelpText.begin(), kHelpText.end()), name, capacity);
        case GCS_HELPTEXTW:
          return CopyText(kHelpText, wideName, capacity);
        case GCS_VALIDATEA:
        case GCS_VALIDATEW:
          return S_OK;
        default:
          return E_INVALIDARG;
      }
    } catch (...) {
      return ResultOfException();
    }
  }

 private:
  // The running program gets the path; with none, a new one is started on it.
  HRESULT HandOver(HWND owner, bool quiet) {
    switch (SendPath(settings_.Mailslot, file_)) {
      case Handover::Sent:
        return S_OK;
      case Handover::NoReceiver:
        return StartProgram(settings_.Program, file_, owner, quiet);
      case Handover::WriteFailed:
        break;
    }
    return E_FAIL;
  }

  const HandlerSettings settings_;
  std::wstring file_;
  std::wstring caption_;
  UniqueBitmap icon_;
  UINT iconDpi_ = 0;
};

}  // namespace

HRESULT CreateContextMenuHandler(const HandlerSettings& settings, REFIID iid,
                                 void** object) noexcept {
  return CreateComObject<ContextMenuHandler>(iid, object, settings);
}

}  // namespace korvane::shellext
