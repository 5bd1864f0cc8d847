// A real main window for each test, created in this process and driven with
// window messages; the process-wide variables start afresh for each test.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "app/Unit1.h"
#include "ops/FileHashRun.h"
#include "ops/SelectFileDialog.h"
#include "settings/ProcessState.h"
#include "tests/wine/form_test_support.h"
#include "ui/Application.h"

namespace korvane::testing {

class MainWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ui::Application::Initialize();
    // Windows made here keep their settings under a scratch key of this
    // process and listen on no mailslot.
    Settings() = {HKEY_CURRENT_USER,
                  L"\\Software\\KorvaneTest\\Form" + std::to_wstring(::GetCurrentProcessId())};
  }
  static void TearDownTestSuite() {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, Settings().Path.c_str() + 1);
  }

  void SetUp() override {
    ASSERT_FALSE(files_.Path().empty());
    ResetProcessState();
  }
  void TearDown() override {
    form_.reset();
    ReplaceSelectFileDialog({});
    ResetProcessState();
  }

  // Where the windows made here keep their settings: a scratch key of this
  // process. They listen on no mailslot.
  static TSettingsLocation& Settings() {
    static TSettingsLocation location;
    return location;
  }

  TForm1& Create(const std::wstring& commandLine = L"Korvane.exe") {
    form_.reset();
    form_ = std::make_unique<TForm1>(commandLine, Settings(), "");
    ui::Application::SetMainForm(form_.get());
    return *form_;
  }

  TFileChecksumTab& Tab() { return form_->FileChecksum; }

  static void Click(const ui::Control& control) {
    ::SendMessageW(control.Handle(), BM_CLICK, 0, 0);
  }

  // Sets the check boxes by clicking those that differ.
  void Choose(const AlgorithmSet& set) {
    ui::CheckBox* boxes[] = {&Tab().cbMD5, &Tab().cbSHA1, &Tab().cbSHA256, &Tab().cbSHA384,
                             &Tab().cbSHA512};
    for (size_t i = 0; i < set.size(); ++i) {
      if (boxes[i]->Checked() != set[i]) Click(*boxes[i]);
      ASSERT_EQ(boxes[i]->Checked(), set[i]);
    }
  }

  std::array<std::wstring, 5> Digests() {
    return {Tab().edGenerateMD5FileChecksum.Text(), Tab().edGenerateSHA1FileChecksum.Text(),
            Tab().edGenerateSHA256FileChecksum.Text(), Tab().edGenerateSHA384FileChecksum.Text(),
            Tab().edGenerateSHA512FileChecksum.Text()};
  }

  void SetDigestFields(const std::wstring& text) {
    Tab().edGenerateMD5FileChecksum.SetText(text);
    Tab().edGenerateSHA1FileChecksum.SetText(text);
    Tab().edGenerateSHA256FileChecksum.SetText(text);
    Tab().edGenerateSHA384FileChecksum.SetText(text);
    Tab().edGenerateSHA512FileChecksum.SetText(text);
  }

  // Drops `paths` on the window as Explorer does and handles the drop.
  void Drop(const std::vector<std::wstring>& paths) {
    ::SendMessageW(form_->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)), 0);
  }

  TempFolder files_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace korvane::testing
