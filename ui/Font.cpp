#include "ui/Font.h"

#include <string>
#include <utility>

#include "win32/Dpi.h"

namespace korvane::ui {

HFONT FontCache::Get(const FontSpec& wanted) {
  for (const Entry& entry : entries_) {
    if (entry.Wanted == wanted) return entry.Font.get();
  }
  LOGFONTW lf{};
  lf.lfHeight = -ScaleForDpi(wanted.Height, dpi_);
  lf.lfWeight = wanted.Bold ? FW_BOLD : FW_NORMAL;
  lf.lfUnderline = wanted.Underline ? TRUE : FALSE;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = wanted.FixedPitch ? FIXED_PITCH | FF_MODERN : DEFAULT_PITCH | FF_DONTCARE;
  wanted.Face.copy(lf.lfFaceName, LF_FACESIZE - 1);
  UniqueFont font(::CreateFontIndirectW(&lf));
  if (!font) return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  entries_.push_back(Entry{wanted, std::move(font)});
  return entries_.back().Font.get();
}

std::vector<FontCache::Entry> FontCache::SetDpi(UINT dpi) {
  dpi_ = dpi;
  return std::exchange(entries_, {});
}

SIZE MeasureText(HFONT font, std::wstring_view text, bool accessKey) {
  ScreenDC screen;
  SelectObjectGuard select(screen.get(), font);
  RECT r{0, 0, 0, 0};
  const std::wstring copy(text.empty() ? std::wstring_view(L" ") : text);
  ::DrawTextW(screen.get(), copy.c_str(), static_cast<int>(copy.size()), &r,
              DT_CALCRECT | DT_SINGLELINE | (accessKey ? 0 : DT_NOPREFIX) | DT_LEFT | DT_TOP);
  if (text.empty()) r.right = 0;
  return SIZE{r.right - r.left, r.bottom - r.top};
}

}  // namespace korvane::ui
