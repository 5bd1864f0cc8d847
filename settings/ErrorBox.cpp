#include "settings/ErrorBox.h"

#include <windows.h>

#include "ui/Application.h"

namespace korvane {

void ShowErrorBox(const std::wstring& text) {
  ::MessageBoxW(ui::Application::ActiveWindow(), text.c_str(), L"Error", MB_ICONWARNING | MB_OK);
}

}  // namespace korvane
