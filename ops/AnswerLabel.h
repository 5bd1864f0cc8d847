// The coloured bold answer of the Verify Checksum and Compare Files tabs.
#pragma once

#include <windows.h>

#include <string>

#include "ui/Label.h"

namespace korvane {

// The colours of a good and of a bad answer (clGreen and clRed).
inline constexpr COLORREF kAnswerGreen = RGB(0, 128, 0);
inline constexpr COLORREF kAnswerRed = RGB(255, 0, 0);

// Shows `label` with `text` in `color`; the label sizes itself to the text.
void ShowAnswer(ui::Label& label, COLORREF color, const std::wstring& text);

// The answer when no check ran: the worker could not be started, or its end
// could not be seen.
void ShowNotRun(ui::Label& label);

}  // namespace korvane
