#include "ui/Edit.h"

#include <string>

#include "ui/Form.h"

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
  ApplyPalette();
}

bool Edit::ReadOnly() const {
  return Handle() != nullptr && (::GetWindowLongPtrW(Handle(), GWL_STYLE) & ES_READONLY) != 0;
}

HBRUSH Edit::HandleCtlColor(HDC dc) { return FieldCtlColor(dc); }

// The system's dark scroll bars where it has them.
void Edit::ApplyPalette() { WearDarkTheme(L"DarkMode_Explorer"); }

bool Edit::HandleCommand(WORD code) {
  // The default button's look follows the focus from field to field too
  // (a field may have a button of its own).
  if (code == EN_SETFOCUS) OwnerForm().UpdateDefaultLook(Handle());
  if (code == EN_KILLFOCUS) OwnerForm().UpdateDefaultLook(::GetFocus());
  if (code != EN_CHANGE) return false;
  if (OnChange) OnChange();
  return true;
}

Memo::Memo(Container& parent, std::wstring name, const RECT& bounds)
    : Edit(parent, std::move(name), bounds,
           ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL |
               WS_HSCROLL | WS_TABSTOP,
           WS_EX_CLIENTEDGE) {
  SetFont(Font());
}

void Memo::SetFont(const FontSpec& font) { Edit::SetFont(font.WithFixedPitch()); }

bool Memo::EndsWithBreak() const {
  if (::GetWindowTextLengthW(Handle()) == 0) return true;
  // The last line is empty exactly when the text ends with a line break.
  const auto lines = ::SendMessageW(Handle(), EM_GETLINECOUNT, 0, 0);
  const auto lastStart = ::SendMessageW(Handle(), EM_LINEINDEX, lines - 1, 0);
  return ::SendMessageW(Handle(), EM_LINELENGTH, lastStart, 0) == 0;
}

void Memo::AppendText(const std::wstring& text) {
  const int length = ::GetWindowTextLengthW(Handle());
  ::SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(length), static_cast<LPARAM>(length));
  ::SendMessageW(Handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void Memo::AppendLine(std::wstring_view line) {
  if (Handle() == nullptr) return;
  std::wstring piece = EndsWithBreak() ? L"" : L"\r\n";
  piece.append(line);
  AppendText(piece);
}

void Memo::AddLines(std::span<const std::wstring> lines) {
  if (Handle() == nullptr || lines.empty()) return;
  size_t size = 2;
  for (const std::wstring& line : lines) size += line.size() + 2;
  std::wstring piece;
  piece.reserve(size);
  if (!EndsWithBreak()) piece = L"\r\n";
  for (const std::wstring& line : lines) {
    piece.append(line);
    piece.append(L"\r\n");
  }
  AppendText(piece);
}

int Memo::LineCount() const {
  if (Handle() == nullptr || ::GetWindowTextLengthW(Handle()) == 0) return 0;
  const auto lines = static_cast<int>(::SendMessageW(Handle(), EM_GETLINECOUNT, 0, 0));
  return EndsWithBreak() ? lines - 1 : lines;
}

std::vector<std::wstring> Memo::Lines() const {
  std::vector<std::wstring> lines;
  const std::wstring text = Text();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(L"\r\n", start);
    if (end == std::wstring::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

bool Memo::WantsKey(UINT key) const { return key == VK_RETURN; }

}  // namespace korvane::ui
