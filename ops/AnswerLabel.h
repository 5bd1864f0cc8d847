// The coloured bold answer of the Verify Checksum and Compare Files tabs.
#pragma once

#include <string>

#include "ui/Label.h"

namespace korvane {

// Shows `label` with `text` in the palette's colour of `answer`
// (ui::Role::AnswerMatch or AnswerNoMatch); the label sizes itself to the
// text.
void ShowAnswer(ui::Label& label, ui::Role answer, const std::wstring& text);

// The answer when no check ran: the worker could not be started, or its end
// could not be seen.
void ShowNotRun(ui::Label& label);

}  // namespace korvane
