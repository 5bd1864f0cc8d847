#include "ops/AnswerLabel.h"

#include "settings/LanguageVar.h"

namespace korvane {

void ShowAnswer(ui::Label& label, COLORREF color, const std::wstring& text) {
  label.SetTextColor(color);
  label.SetCaption(text);
  label.SetVisible(true);
}

void ShowNotRun(ui::Label& label) {
  ShowAnswer(label, kAnswerRed, SetLanguageVar(L"CHECK_NOT_RUN", L"The check could not be run."));
}

}  // namespace korvane
