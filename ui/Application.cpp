#include "ui/Application.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "ui/Form.h"

namespace korvane::ui {

namespace {

// The application object's state; used on the user-interface thread only.
struct State {
  std::wstring title;
  Form* mainForm = nullptr;
  std::vector<Form*> modalStack;
  std::vector<Form*> forms;
  bool terminated = false;
};

State& App() {
  static State state;
  return state;
}

// The live form whose window is `window`, or null.
Form* FormOf(HWND window) {
  const std::vector<Form*>& forms = App().forms;
  auto it = std::find_if(forms.begin(), forms.end(),
                         [window](const Form* form) { return form->Handle() == window; });
  return it != forms.end() ? *it : nullptr;
}

}  // namespace

void Application::Initialize() {
  INITCOMMONCONTROLSEX icc{};
  icc.dwSize = sizeof icc;
  icc.dwICC = ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS |
              ICC_STANDARD_CLASSES;
  ::InitCommonControlsEx(&icc);
}

const std::wstring& Application::Title() { return App().title; }

void Application::SetTitle(std::wstring_view title) { App().title = title; }

Form* Application::MainForm() { return App().mainForm; }

HWND Application::ActiveWindow() {
  const State& state = App();
  if (!state.modalStack.empty()) return state.modalStack.back()->Handle();
  return state.mainForm != nullptr ? state.mainForm->Handle() : nullptr;
}

void Application::Dispatch(MSG& message) {
  if (message.hwnd != nullptr) {
    HWND root = ::GetAncestor(message.hwnd, GA_ROOT);
    if (Form* form = FormOf(root)) {
      if (form->HandleDialogKey(message) || ::IsDialogMessageW(root, &message)) return;
    }
  }
  ::TranslateMessage(&message);
  ::DispatchMessageW(&message);
}

void Application::ProcessMessages() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      App().terminated = true;
      return;
    }
    Dispatch(message);
  }
}

bool Application::HandleOneMessage() {
  MSG message;
  const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
  if (got == -1) return false;
  if (got == 0) {
    App().terminated = true;
    ::PostQuitMessage(static_cast<int>(message.wParam));
    return false;
  }
  Dispatch(message);
  return true;
}

void Application::Run(Form& mainForm) {
  while (!mainForm.Closed() && !App().terminated) {
    if (!HandleOneMessage()) break;
  }
}

void Application::SetMainForm(Form* form) { App().mainForm = form; }

Form* Application::FindForm(std::wstring_view name) {
  for (Form* form : App().forms) {
    if (form->Name() == name) return form;
  }
  return nullptr;
}

void Application::ApplyPalette() {
  const std::vector<Form*> forms = App().forms;
  for (Form* form : forms) form->ApplyPalette();
}

void Application::FormCreated(Form& form) { App().forms.push_back(&form); }

void Application::FormDestroyed(Form& form) {
  State& state = App();
  std::erase(state.forms, &form);
  if (state.mainForm == &form) state.mainForm = nullptr;
  std::erase(state.modalStack, &form);
}

void Application::PushModal(Form& form) { App().modalStack.push_back(&form); }

void Application::PopModal(Form& form) {
  State& state = App();
  auto it = std::find(state.modalStack.rbegin(), state.modalStack.rend(), &form);
  if (it != state.modalStack.rend()) state.modalStack.erase(std::next(it).base());
}

}  // namespace korvane::ui
