// The Check checksums window: one file against one digest of any of the five
// kinds (told by its length), or every file that a checksum file lists, each
// shown with its kind and result as the check goes, with a summary, a
// progress bar over the bytes, Stop, Export and Copy.
//
// Made when the File menu asks for it and shown modally over the main window;
// closing it during a check stops the check and waits for its worker, which
// ends within one view of each file under way.
#pragma once

#include <windows.h>
// Needs <windows.h> first.
#include <shellapi.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/ChecksumLines.h"
#include "ops/ChecksumCheck.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Gauge.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/Panel.h"
#include "ui/Timer.h"
#include "win32/Handles.h"

namespace korvane {

class TFrmCheckSums : public ui::Form {
 public:
  TFrmCheckSums();
  // A check under way is stopped and its worker waited for.
  ~TFrmCheckSums() override;

  // One file against one digest.
  ui::Label Label1;
  ui::Edit edFile;
  ui::Button Button1;  // Browse
  ui::Label Label2;
  ui::Edit edDigest;
  ui::Button Button2;  // Paste
  ui::Button Button3;  // Check file
  ui::Label lblAnswer;
  ui::Bevel Bevel1;
  // A checksum file.
  ui::Label Label3;
  ui::Edit edList;
  ui::Button Button4;  // Browse
  ui::Button Button5;  // Check list
  ui::Button Button6;  // Stop
  ui::ListView lvResults;
  ui::Label lblSummary;
  ui::Gauge Gauge1;
  ui::Button Button7;  // Export
  ui::Button Button8;  // Copy
  ui::Button Button9;  // Close

  // Shows the window centred over `owner` until the user closes it.
  void ShowOver(HWND owner);

  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();
  // A dropped file goes to the checksum-file field when dropped on the lower
  // part of the window, else to the file field.
  void AcceptDroppedFiles(HDROP drop);

  bool Checking() const { return job_ != nullptr; }
  // The results as Export and Copy give them: one line per row, then the
  // summary, each ended by carriage return and line feed.
  std::wstring ResultsText() const;

 private:
  enum class TMode { Single, List };
  struct TCounts {
    size_t Ok = 0, Failed = 0, Missing = 0, Unreadable = 0, Bad = 0;
  };

  void Start(TMode mode, std::vector<TCheckEntry> entries);
  void TakeOutcomes(UINT_PTR runId);
  void Finish();
  void Halt() noexcept;
  void ShowProgress();
  void ShowSummary();
  void SetRunning(bool running);
  std::wstring ResultText(TCheckResult result) const;

  TMode mode_ = TMode::List;
  std::shared_ptr<TChecksumCheckJob> job_;
  UniqueHandle worker_;
  UINT_PTR lastRunId_ = 0;
  uint64_t totalBytes_ = 0;
  // The list row of each entry of the running list check.
  std::vector<int> rows_;
  TCounts counts_;
  ui::Timer progressTimer_;
};

}  // namespace korvane
