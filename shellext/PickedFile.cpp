#include "shellext/PickedFile.h"

#include <shellapi.h>
#include <windows.h>

#include "shellext/PlainFile.h"
#include "win32/UniqueResource.h"

namespace korvane::shellext {
namespace {

struct MediumTraits {
  using Type = STGMEDIUM*;
  static Type Invalid() noexcept { return nullptr; }
  static void Close(Type medium) noexcept { ::ReleaseStgMedium(medium); }
};

}  // namespace

std::wstring FirstPickedFile(IDataObject* selection) {
  if (!selection) return {};
  FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  if (FAILED(selection->GetData(&format, &medium))) return {};
  const UniqueResource<MediumTraits> release(&medium);
  if (medium.tymed != TYMED_HGLOBAL || !medium.hGlobal) return {};
  const auto drop = static_cast<HDROP>(medium.hGlobal);
  if (::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) == 0) return {};
  const UINT length = ::DragQueryFileW(drop, 0, nullptr, 0);
  if (length == 0) return {};
  std::wstring path(length, L'\0');
  if (::DragQueryFileW(drop, 0, path.data(), length + 1) != length) return {};
  return IsPlainFile(path) ? path : std::wstring();
}

}  // namespace korvane::shellext
