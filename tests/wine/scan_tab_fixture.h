// The main window with the Filters dialog beside it, as the program makes
// them, for the tests of the Scan Folder tab and the reports.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <winioctl.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ops/FolderScanThread.h"
#include "settings/uFrmOutputFormat.h"
#include "tests/wine/form_fixture.h"
#include "ui/FolderPicker.h"
#include "ui/SaveDialog.h"
#include "win32/Handles.h"
#include "win32/LongPath.h"

namespace korvane::testing {

class ScanTabTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Create();
    filters_ = std::make_unique<TFrmOutputFormat>(Settings());
  }
  void TearDown() override {
    form_.reset();
    SetFolderScanHelpersForTests(0);
    filters_.reset();
    ui::ReplaceSaveDialog({});
    ui::ReplaceSelectFolderDialog({});
    MainWindowTest::TearDown();
  }

  TScanFolderTab& Scan() { return form_->ScanFolder; }
  TFrmOutputFormat& Filters() { return *filters_; }

  // Scans `folder` for `mask` with the Scan button; the output area's lines.
  std::vector<std::wstring> RunScan(const std::wstring& folder, const std::wstring& mask) {
    Scan().edFolder.SetText(folder);
    Scan().edFileMask.SetText(mask);
    Click(Scan().Button8);
    return Scan().Memo1.Lines();
  }

  // The scratch folder with a final backslash, as the lines show it.
  std::wstring Root() const { return files_.Path() + L"\\"; }

  // A file or folder of the scratch folder, made through the extended-length
  // form (so deeper than 260 characters too), with attributes when given.
  bool MakeFile(std::wstring_view relative, std::string_view bytes, DWORD attrs = 0) const {
    const std::wstring api = ExtendedLengthForm(Root() + std::wstring(relative));
    const UniqueFileHandle file(::CreateFileW(api.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                              FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (!file ||
        (!bytes.empty() && !::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()),
                                        &written, nullptr))) {
      return false;
    }
    return attrs == 0 || ::SetFileAttributesW(api.c_str(), attrs);
  }
  bool MakeFolder(std::wstring_view relative, DWORD attrs = 0) const {
    const std::wstring api = ExtendedLengthForm(Root() + std::wstring(relative));
    return ::CreateDirectoryW(api.c_str(), nullptr) &&
           (attrs == 0 || ::SetFileAttributesW(api.c_str(), attrs));
  }
  // A file of `size` bytes that holds no data (sparse).
  bool MakeSparse(std::wstring_view relative, int64_t size) const {
    return MakeSparseFile(Root() + std::wstring(relative), size);
  }

  std::unique_ptr<TFrmOutputFormat> filters_;
};

}  // namespace korvane::testing
