// Every text of the program that a language file may replace: its key, its
// English text, and for a window text the form and the part of it that
// shows it, by designer name.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace korvane {

// What is put around a looked-up text before it is shown.
enum class TDecoration {
  None,
  // A blank before and one after: a tab's caption.
  TabBlanks,
  // A blank before and two after: the Scan Folder tab's caption.
  TabBlanksWide,
  // " »" after: the About box's link labels.
  Chevron,
};

// Which text of the target the entry sets.
enum class TTextKind { Caption, Hint };

struct TLanguageEntry {
  std::wstring_view Key;
  std::wstring_view Default;
  // The form's designer name and the designer name of the target inside it
  // (the form's own name for its caption); both empty for a message, which
  // is looked up where it is shown.
  std::wstring_view Form = {};
  std::wstring_view Target = {};
  TDecoration Decoration = TDecoration::None;
  TTextKind Kind = TTextKind::Caption;
};

// The texts that applying a language sets, in the order they are applied.
std::span<const TLanguageEntry> WindowTexts();
// The texts looked up when they are shown (messages, a button's caption
// given back after a run, the Explorer menu item's text).
std::span<const TLanguageEntry> MessageTexts();

// `text` with the entry's decoration.
std::wstring Decorate(const TLanguageEntry& entry, const std::wstring& text);

}  // namespace korvane
