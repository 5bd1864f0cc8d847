// The menu item's picture: the program's icon at the small-icon size of the
// menu's DPI, taken from the icon's own image of that size.
#include <gtest/gtest.h>
#include <windows.h>

#include "shellext/MenuIcon.h"
#include "win32/Dpi.h"

namespace {

using korvane::SystemMetricForDpi;
using korvane::shellext::SmallIconBitmap;

constexpr int kIconId = 1;

// The width of the image that the icon resource holds for `size` pixels
// (the system's choice among them), or 0.
int DrawnWidthFor(HMODULE module, int size) {
  HRSRC group = ::FindResourceW(module, MAKEINTRESOURCEW(kIconId), RT_GROUP_ICON);
  HGLOBAL groupData = group != nullptr ? ::LoadResource(module, group) : nullptr;
  auto* directory = groupData != nullptr ? static_cast<BYTE*>(::LockResource(groupData)) : nullptr;
  if (directory == nullptr) return 0;
  const int id = ::LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
  HRSRC image = ::FindResourceW(module, MAKEINTRESOURCEW(id), RT_ICON);
  HGLOBAL imageData = image != nullptr ? ::LoadResource(module, image) : nullptr;
  const auto* header = imageData != nullptr
                           ? static_cast<const BITMAPINFOHEADER*>(::LockResource(imageData))
                           : nullptr;
  return header != nullptr ? header->biWidth : 0;
}

TEST(MenuIcon, IsTheIconsOwnImageForTheMenusDpi) {
  const HMODULE module = ::GetModuleHandleW(nullptr);
  for (const UINT dpi : {96u, 120u, 144u, 192u}) {
    SCOPED_TRACE(dpi);
    const int size = SystemMetricForDpi(SM_CXSMICON, dpi);
    EXPECT_EQ(size, ::MulDiv(16, static_cast<int>(dpi), 96));
    // Drawn at that size, not stretched from a smaller one.
    EXPECT_EQ(DrawnWidthFor(module, size), size);
    const korvane::UniqueBitmap bitmap = SmallIconBitmap(module, kIconId, dpi);
    ASSERT_TRUE(bitmap);
    BITMAP info{};
    ASSERT_NE(::GetObjectW(bitmap.get(), sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, size);
    EXPECT_EQ(info.bmHeight, size);
    EXPECT_EQ(info.bmBitsPixel, 32);
  }
}

TEST(MenuIcon, MissingIconGivesNoPicture) {
  EXPECT_FALSE(SmallIconBitmap(::GetModuleHandleW(nullptr), 4711, 144));
  EXPECT_FALSE(SmallIconBitmap(nullptr, kIconId, 96));
}

}  // namespace
