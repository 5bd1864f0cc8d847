// A number field with up and down arrows, kept within a range.
#pragma once

#include "ui/Edit.h"

namespace korvane::ui {

class SpinEdit : public Edit {
 public:
  // `bounds` holds the field and its arrows.
  SpinEdit(Container& parent, std::wstring name, const RECT& bounds, int minValue, int maxValue,
           int value);
  ~SpinEdit() override;

  int MinValue() const noexcept { return minValue_; }
  int MaxValue() const noexcept { return maxValue_; }
  // The number the field reads: while the user types, the number typed, even
  // out of range; text that is no number reads as MinValue.
  int Value() const;
  // Brought into range first. OnChange runs if the number read changes.
  void SetValue(int value);

  // OnChange runs on every arrow click and on every edit of the text that
  // changes the number read.
  // The arrows go with the field.
  void SetEnabled(bool enabled) override;
  void SetVisible(bool visible) override;

  bool HandleCommand(WORD code) override;
  void ApplyDpi() override;

 private:
  // The up-down control beside the field, bound to an object of its own
  // that hands its notifications to the field.
  class Arrows : public Control {
   public:
    explicit Arrows(SpinEdit& field);
    bool HandleNotify(const NMHDR& header, LRESULT& result) override;
    // The field places its arrows.
    void ApplyDpi() override {}

   private:
    SpinEdit& field_;
  };

  // The field and its arrows side by side, filling the rectangle together.
  void PlaceParts();

  int Clamped(int value) const;
  void Step(int delta);
  void Changed();

  int minValue_;
  int maxValue_;
  int lastRead_;
  Arrows arrows_;
  int arrowsWidth_ = 0;  // 96-DPI pixels
};

}  // namespace korvane::ui
