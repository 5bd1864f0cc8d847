#include "ui/RichEdit.h"

#include <richedit.h>

#include "ui/Palette.h"
#include "win32/Handles.h"

namespace korvane::ui {

namespace {

// The library that registers the RichEdit 4.1 class, loaded once. It stays
// loaded until the process ends: its class must outlive every field.
bool RichEditLibraryLoaded() {
  static const HMODULE library = ::LoadLibraryW(L"Msftedit.dll");
  return library != nullptr;
}

struct StreamSource {
  HANDLE File;
  bool Failed = false;
};

DWORD CALLBACK ReadFromFile(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* got) noexcept {
  auto& source = *reinterpret_cast<StreamSource*>(cookie);
  DWORD read = 0;
  if (!::ReadFile(source.File, buffer, static_cast<DWORD>(wanted), &read, nullptr)) {
    source.Failed = true;
    *got = 0;
    return 1;  // stops the stream
  }
  *got = static_cast<LONG>(read);
  return 0;
}

}  // namespace

RichEdit::RichEdit(Container& parent, std::wstring name, const RECT& bounds)
    : Control(parent, std::move(name)) {
  if (!RichEditLibraryLoaded()) return;
  CreateChild(MSFTEDIT_CLASS, false, 0,
              ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP,
              bounds);
  if (Handle() == nullptr) return;
  ::SendMessageW(Handle(), EM_SETTEXTMODE, TM_RICHTEXT, 0);
  // Lines wrap at the field's width, so the text never needs scrolling sideways.
  ::SendMessageW(Handle(), EM_SETTARGETDEVICE, 0, 0);
  // Without this a stream stops at 32,767 characters.
  ::SendMessageW(Handle(), EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
  ApplyPalette();
}

bool RichEdit::LoadFromFile(const std::wstring& path) {
  if (Handle() == nullptr) return false;
  const UniqueFileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  StreamSource source{file.get()};
  EDITSTREAM stream{};
  stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
  stream.pfnCallback = &ReadFromFile;
  ::SendMessageW(Handle(), EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
  // The text read brings its own colours.
  if (colored_) ApplyPalette();
  return !source.Failed && stream.dwError == 0;
}

void RichEdit::ApplyPalette() {
  if (Handle() == nullptr) return;
  const bool dark = Palette::DrawsOwnControls();
  // A field never coloured keeps the system's defaults untouched.
  if (!dark && !colored_) return;
  colored_ = dark;
  ::SendMessageW(Handle(), EM_SETBKGNDCOLOR, dark ? 0 : 1, dark ? Palette::Color(Role::Field) : 0);
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  format.dwMask = CFM_COLOR;
  format.dwEffects = dark ? 0 : CFE_AUTOCOLOR;
  format.crTextColor = Palette::Color(Role::FieldText);
  ::SendMessageW(Handle(), EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
  WearDarkTheme(L"DarkMode_Explorer");
}

}  // namespace korvane::ui
