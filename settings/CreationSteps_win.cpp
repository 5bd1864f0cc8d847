#include "settings/CreationSteps.h"

namespace korvane {

bool RunCreationSteps(HWND owner, std::initializer_list<FunctionRef<void()>> steps) {
  for (const FunctionRef<void()>& step : steps) {
    if (!RunShowingRegistryError(owner, step)) return false;
  }
  return true;
}

bool RunShowingRegistryError(HWND owner, FunctionRef<void()> operation) {
  try {
    operation();
    return true;
  } catch (const ERegistry& error) {
    ShowRegistryError(owner, error);
    return false;
  }
}

void ShowRegistryError(HWND owner, const ERegistry& error) {
  ::MessageBoxW(owner, error.Message().c_str(), L"Error", MB_ICONWARNING | MB_OK);
}

}  // namespace korvane
