// The application object: the program's title, its main form, the stack of
// modal forms, and the message loops.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace korvane::ui {

class Form;

class Application {
 public:
  Application() = delete;

  // Registers the common control classes; safe to call more than once.
  static void Initialize();

  static const std::wstring& Title();
  static void SetTitle(std::wstring_view title);

  // The form named the main window, while it exists (null before).
  static Form* MainForm();
  // Names the main window: the owner of message boxes and dialogs when no
  // modal form is up. Forms created before it (the agreement dialog) are not.
  static void SetMainForm(Form* form);
  // The window the user works in: the modal form on top, else the main form.
  // Message boxes and the shell's dialogs take it as their owner.
  static HWND ActiveWindow();

  // Dispatches every message that is waiting, then returns.
  static void ProcessMessages();
  // Waits for one message and dispatches it. False once the loop must end
  // (WM_QUIT, which stays posted for the outer loops).
  static bool HandleOneMessage();
  // Runs the message loop until `mainForm` closes or WM_QUIT arrives.
  static void Run(Form& mainForm);

  // The live form with that designer name (the first made, should two share
  // it), or null.
  static Form* FindForm(std::wstring_view name);
  // Every live form takes the palette's colours after it changed.
  static void ApplyPalette();

  // For Form.
  static void FormCreated(Form& form);
  static void FormDestroyed(Form& form);
  static void PushModal(Form& form);
  static void PopModal(Form& form);

 private:
  static void Dispatch(MSG& message);
};

}  // namespace korvane::ui
