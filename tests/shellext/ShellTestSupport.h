// What the context-menu tests share: folders of files with paths of any
// length, selections as Explorer hands them to a handler, and the handler's
// menu read back.
#pragma once

#include <gtest/gtest.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <windows.h>
#include <wrl/client.h>

#include <cstring>
#include <string>
#include <vector>

namespace shelltest {

using Microsoft::WRL::ComPtr;

// COM for the test's thread, in the apartment Explorer gives its handlers.
class ComApartment {
 public:
  ComApartment() : result_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComApartment() {
    if (SUCCEEDED(result_)) ::CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  HRESULT result_;
};

// `path` in the form the file functions accept at any length.
inline std::wstring Extended(const std::wstring& path) { return L"\\\\?\\" + path; }

// A folder of its own under the temporary folder, removed with everything in
// it. Only this folder is ever deleted, entry by entry.
class TempTree {
 public:
  TempTree() {
    wchar_t temp[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH + 1, temp);
    wchar_t full[MAX_PATH + 1] = {};
    ::GetLongPathNameW(temp, full, MAX_PATH + 1);
    static int counter = 0;
    root_ = std::wstring(full[0] ? full : temp) + L"korvane-shellext-" +
            std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
    ::CreateDirectoryW(root_.c_str(), nullptr);
  }
  ~TempTree() { Remove(Extended(root_)); }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::wstring& Root() const { return root_; }

  // Makes the folder `relative` (and those above it); its full path.
  std::wstring Folder(const std::wstring& relative) {
    std::wstring path = root_;
    size_t start = 0;
    while (start <= relative.size()) {
      const size_t end = relative.find(L'\\', start);
      path += L"\\" + relative.substr(start, end - start);
      ::CreateDirectoryW(Extended(path).c_str(), nullptr);
      if (end == std::wstring::npos) break;
      start = end + 1;
    }
    return path;
  }

  // Writes `bytes` to the file `relative` (its folder must exist); its full
  // path, or "" when it cannot be written.
  std::wstring File(const std::wstring& relative, const std::vector<unsigned char>& bytes) {
    const std::wstring path = root_ + L"\\" + relative;
    const HANDLE file = ::CreateFileW(Extended(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return L"";
    DWORD written = 0;
    const BOOL ok =
        bytes.empty() ||
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
    return ok ? path : L"";
  }

 private:
  static void Remove(const std::wstring& folder) {
    WIN32_FIND_DATAW entry;
    const HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring name = entry.cFileName;
        if (name == L"." || name == L"..") continue;
        const std::wstring path = folder + L"\\" + name;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            !(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
          Remove(path);
        } else {
          ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
          ::DeleteFileW(path.c_str());
        }
      } while (::FindNextFileW(find, &entry));
      ::FindClose(find);
    }
    ::RemoveDirectoryW(folder.c_str());
  }

  std::wstring root_;
};

// The data object that Explorer's folder view makes for the items `paths`,
// which lie in one folder, in that order; null when the shell cannot make it.
inline ComPtr<IDataObject> ShellSelection(const std::vector<std::wstring>& paths) {
  std::vector<PIDLIST_ABSOLUTE> absolute;
  std::vector<PCUITEMID_CHILD> children;
  ComPtr<IShellFolder> parent;
  ComPtr<IDataObject> selection;
  bool ok = !paths.empty();
  for (const std::wstring& path : paths) {
    PIDLIST_ABSOLUTE item = nullptr;
    if (FAILED(::SHParseDisplayName(path.c_str(), nullptr, &item, 0, nullptr))) {
      ok = false;
      break;
    }
    absolute.push_back(item);
    children.push_back(::ILFindLastID(item));
  }
  if (ok && SUCCEEDED(::SHBindToParent(absolute[0], IID_PPV_ARGS(&parent), nullptr))) {
    parent->GetUIObjectOf(nullptr, static_cast<UINT>(children.size()), children.data(),
                          IID_IDataObject, nullptr,
                          reinterpret_cast<void**>(selection.GetAddressOf()));
  }
  for (PIDLIST_ABSOLUTE item : absolute) ::CoTaskMemFree(item);
  return selection;
}

// A data object that offers one format only, as a rendered HGLOBAL.
class OneFormatSelection final : public IDataObject {
 public:
  OneFormatSelection(CLIPFORMAT format, std::vector<unsigned char> bytes)
      : format_(format), bytes_(std::move(bytes)) {}

  STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
      *object = static_cast<IDataObject*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
  STDMETHODIMP_(ULONG) Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  STDMETHODIMP GetData(FORMATETC* wanted, STGMEDIUM* medium) override {
    if (QueryGetData(wanted) != S_OK) return DV_E_FORMATETC;
    const HGLOBAL memory = ::GlobalAlloc(GHND, bytes_.size());
    if (!memory) return E_OUTOFMEMORY;
    std::memcpy(::GlobalLock(memory), bytes_.data(), bytes_.size());
    ::GlobalUnlock(memory);
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = memory;
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  STDMETHODIMP QueryGetData(FORMATETC* wanted) override {
    return wanted && wanted->cfFormat == format_ && (wanted->tymed & TYMED_HGLOBAL)
               ? S_OK
               : DV_E_FORMATETC;
  }
  STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    out->ptd = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

 private:
  ULONG references_ = 1;
  CLIPFORMAT format_;
  std::vector<unsigned char> bytes_;
};

// A CF_HDROP selection of `paths` in that order, as a DROPFILES block of
// wide paths: what the shell offers, for paths it will not parse itself.
inline ComPtr<IDataObject> DropSelection(const std::vector<std::wstring>& paths) {
  std::vector<unsigned char> bytes(sizeof(DROPFILES), 0);
  auto* header = reinterpret_cast<DROPFILES*>(bytes.data());
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  std::wstring list;
  for (const std::wstring& path : paths) list += path + L'\0';
  list += L'\0';
  const auto* raw = reinterpret_cast<const unsigned char*>(list.data());
  bytes.insert(bytes.end(), raw, raw + list.size() * sizeof(wchar_t));
  ComPtr<IDataObject> selection;
  selection.Attach(new OneFormatSelection(CF_HDROP, std::move(bytes)));
  return selection;
}

// A selection that holds text and no file-system paths.
inline ComPtr<IDataObject> TextSelection(const std::wstring& text) {
  const auto* raw = reinterpret_cast<const unsigned char*>(text.c_str());
  ComPtr<IDataObject> selection;
  selection.Attach(new OneFormatSelection(
      CF_UNICODETEXT, std::vector<unsigned char>(raw, raw + (text.size() + 1) * sizeof(wchar_t))));
  return selection;
}

// One item of a menu as a handler left it.
struct MenuItem {
  UINT Id = 0;
  std::wstring Text;
  HBITMAP Bitmap = nullptr;
};

inline std::vector<MenuItem> Items(HMENU menu) {
  std::vector<MenuItem> items;
  const int count = ::GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t text[4096] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STRING | MIIM_BITMAP;
    info.dwTypeData = text;
    info.cch = 4096;
    if (!::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    items.push_back({info.wID, text, info.hbmpItem});
  }
  return items;
}

// Owns a popup menu.
class PopupMenu {
 public:
  PopupMenu() : menu_(::CreatePopupMenu()) {}
  ~PopupMenu() { ::DestroyMenu(menu_); }
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;
  HMENU get() const { return menu_; }

 private:
  HMENU menu_;
};

// The number of items a handler adds, from QueryContextMenu's result.
inline int AddedItems(HRESULT result) {
  return SUCCEEDED(result) ? static_cast<int>(HRESULT_CODE(result)) : -1;
}

}  // namespace shelltest
