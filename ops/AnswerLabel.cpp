#include "ops/AnswerLabel.h"

#include "settings/LanguageVar.h"

namespace korvane {

void ShowAnswer(ui::Label& label, ui::Role answer, const std::wstring& text) {
  label.SetTextRole(answer);
  label.SetCaption(text);
  label.SetVisible(true);
}

void ShowNotRun(ui::Label& label) {
  ShowAnswer(label, ui::Role::AnswerNoMatch,
             SetLanguageVar(L"CHECK_NOT_RUN", L"The check could not be run."));
}

}  // namespace korvane
