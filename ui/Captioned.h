// What has a designer name, a caption and a hint: forms, controls, tab
// sheets and menu items. A table of texts reaches each of them through this
// one interface, by name.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>

namespace korvane::ui {

// The access key that an "&" marks in a caption ("&&" is a plain "&"),
// upper-cased; 0 for none.
inline wchar_t AccessKeyOf(std::wstring_view caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != L'&') continue;
    if (caption[i + 1] == L'&') {
      ++i;
      continue;
    }
    wchar_t key = caption[i + 1];
    ::CharUpperBuffW(&key, 1);
    return key;
  }
  return 0;
}

class Captioned {
 public:
  Captioned(const Captioned&) = delete;
  Captioned& operator=(const Captioned&) = delete;
  virtual ~Captioned() = default;

  const std::wstring& Name() const noexcept { return name_; }

  virtual std::wstring Caption() const = 0;
  virtual void SetCaption(std::wstring_view caption) = 0;

  const std::wstring& Hint() const noexcept { return hint_; }
  // The hint is kept; a control also shows it as its tooltip.
  virtual void SetHint(std::wstring_view hint) { hint_ = hint; }

 protected:
  explicit Captioned(std::wstring name) : name_(std::move(name)) {}

 private:
  std::wstring name_;
  std::wstring hint_;
};

}  // namespace korvane::ui
