#include "ui/Edit.h"

#include <string>

namespace korvane::ui {

namespace {

void LiftLimit(HWND edit) {
  // 0 asks for the largest limit the control has.
  if (edit != nullptr) ::SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
}

}  // namespace

Edit::Edit(Container& parent, std::wstring name, const RECT& bounds, bool readOnly)
    : Edit(parent, std::move(name), bounds,
           ES_AUTOHSCROLL | WS_TABSTOP | (readOnly ? ES_READONLY : 0), WS_EX_CLIENTEDGE) {}

Edit::Edit(Container& parent, std::wstring name, const RECT& bounds, DWORD style, DWORD exStyle)
    : Control(parent, std::move(name)) {
  CreateChild(L"EDIT", false, exStyle, style, bounds);
  LiftLimit(Handle());
}

bool Edit::ReadOnly() const {
  return Handle() != nullptr && (::GetWindowLongPtrW(Handle(), GWL_STYLE) & ES_READONLY) != 0;
}

void Edit::SetReadOnly(bool readOnly) {
  if (Handle() != nullptr) ::SendMessageW(Handle(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

bool Edit::HandleCommand(WORD code) {
  if (code != EN_CHANGE) return false;
  if (OnChange) OnChange();
  return true;
}

Memo::Memo(Container& parent, std::wstring name, const RECT& bounds)
    : Edit(parent, std::move(name), bounds,
           ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL |
               WS_HSCROLL | WS_TABSTOP,
           WS_EX_CLIENTEDGE) {}

void Memo::AppendLine(std::wstring_view line) {
  if (Handle() == nullptr) return;
  const int length = ::GetWindowTextLengthW(Handle());
  std::wstring piece;
  if (length > 0) {
    // The last line is empty exactly when the text ends with a line break.
    const auto lines = ::SendMessageW(Handle(), EM_GETLINECOUNT, 0, 0);
    const auto lastStart = ::SendMessageW(Handle(), EM_LINEINDEX, lines - 1, 0);
    if (::SendMessageW(Handle(), EM_LINELENGTH, lastStart, 0) != 0) piece = L"\r\n";
  }
  piece.append(line);
  ::SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(length), static_cast<LPARAM>(length));
  ::SendMessageW(Handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(piece.c_str()));
}

}  // namespace korvane::ui
