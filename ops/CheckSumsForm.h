// The Check checksums window: one file against one digest of any of the five
// kinds (told by its length), or every file that a checksum file lists, each
// shown with its kind and result as the check goes, with a summary, a
// progress bar over the bytes, Stop, Export and Copy.
//
// The check itself is the engine's runner (engine/CheckRunner.h), on a thread
// of its own: the window touches no file of the check, takes the runner's
// rows and outcomes in batches on a timer (the runner's wake-up posts one
// message, which takes the first batch at once) and shows the rows through a
// virtual list drawn from its own compact copy of them (engine/CheckRows.h).
//
// Made when the File menu asks for it and shown modally over the main window;
// closing it during a check stops the check and waits for its runner, which
// ends within one view of each file under way.
#pragma once

#include <windows.h>
// Needs <windows.h> first.
#include <shellapi.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/CheckRows.h"
#include "engine/CheckRunner.h"
#include "settings/SettingsLocation.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Gauge.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Timer.h"
#include "ui/VirtualListView.h"
#include "win32/Handles.h"

namespace korvane {

class TFrmCheckSums : public ui::Form {
 public:
  // `choices`: where the user's choices are kept (the checksum file's last
  // folder); none (an empty path) keeps nothing.
  explicit TFrmCheckSums(TSettingsLocation choices = {});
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
  // Says that the digest field was filled from the clipboard as the window
  // opened; shown in the answer's place until the answer or an edit.
  ui::Label lblFromClipboard;
  ui::Bevel Bevel1;
  // A checksum file.
  ui::Label Label3;
  ui::Edit edList;
  ui::Button Button4;  // Browse
  ui::Button Button5;  // Check list
  ui::Button Button6;  // Stop
  // Names on a network are checked too (off: they are "not checked").
  ui::CheckBox cbNetwork;
  ui::VirtualListView lvResults;
  ui::Label lblSummary;
  // A list check's progress: files done of those read, the rate, the time
  // left, and the file under way (after the check, the files done alone).
  ui::Label lblProgress;
  ui::Gauge Gauge1;
  // The list shows only the rows that are not OK (Export and Copy still
  // give every row).
  ui::CheckBox cbProblems;
  ui::Button Button7;  // Export
  ui::Button Button8;  // Copy
  ui::Button Button9;  // Close

  // Shows the window modally over the window the user works in (`owner`),
  // where the user last left it or else centred, until the user closes it,
  // then keeps its place; an empty digest field first takes a digest that
  // the clipboard holds.
  void ShowOver(HWND owner);
  // Puts the clipboard's digest (or checksum line) into the digest field when
  // that is empty and the clipboard's text gives one for the chosen file, and
  // says so. True when it did.
  bool TakeDigestFromClipboard();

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

  bool Checking() const { return runner_ != nullptr; }
  // The rows of the list check, every one (whatever the list shows).
  size_t RowCount() const { return rows_.Size(); }
  std::wstring RowText(size_t row, int column) const;
  // The colour of a row's result in the list; none for the list's own.
  std::optional<COLORREF> ResultColor(size_t row) const;
  // The row of the check that the list shows at `shown`.
  size_t ShownRow(size_t shown) const;
  // The results as Export and Copy give them: one line per row, then the
  // summary, each ended by carriage return and line feed.
  std::wstring ResultsText() const;
  // The results as the CSV export gives them (UTF-8 with its byte-order
  // mark): a header, then one record per entry (bad lines are no file):
  // name, kind, result, and for a FAILED entry the expected and the actual
  // digest.
  std::string ResultsCsv() const;

 private:
  enum class TMode { Single, List };

  // A change of the file or digest field: the answer no longer tells what
  // the window shows, and a check of the file for them is stopped.
  void SingleFieldChanged();
  // Another checksum file: its rows and summary go, and a list check under
  // way for the one before is stopped.
  void ClearList();
  // The file field's path as users paste it (quotes, a file URL).
  std::wstring ChosenPath() const;
  void Begin(TMode mode, std::unique_ptr<TCheckRunner> runner);
  std::function<void()> WakeUp();
  TCheckOptions Options() const;
  void Take();
  void ShowSingleAnswer(const TCheckOutcome& outcome);
  void Finish();
  void Halt() noexcept;
  void ShowSummary();
  // The list's number of rows for the rows and the filter.
  void ShowRowCount();
  void ShowProgress();
  void SetRunning(bool running);
  std::wstring ResultText(TCheckResult result, TNotChecked reason) const;
  // Looks up the texts of the cells once per check: the list asks for them
  // at every draw.
  void LookUpCellTexts();

  // Where the user last left the window (it keeps its size: the window is
  // not resizable), else centred over `owner`.
  void PlaceForModal(HWND owner) override;
  void StorePosition();
  // The folder the checksum file was last chosen or checked in.
  std::wstring LastListFolder() const;
  void StoreListFolder(const std::wstring& listPath);

  TSettingsLocation choices_;
  TMode mode_ = TMode::List;
  // The kind of the digest that the single-file check runs against.
  TDigestKind singleKind_ = TDigestKind::MD5;
  std::unique_ptr<TCheckRunner> runner_;
  UINT_PTR lastRunId_ = 0;
  ULONGLONG lastTake_ = 0;
  ULONGLONG started_ = 0;
  // The first row without its outcome: the file under way.
  size_t underWay_ = 0;
  TCheckRows rows_;
  // The rows without an outcome could not be checked: the check failed.
  bool unfinished_ = false;
  // Said after the counts: how the check ended, when not complete.
  std::wstring endNote_;
  struct TCellTexts {
    std::wstring Results[5];     // by TCheckResult; NOT_CHECKED without its reason
    std::wstring NotChecked[7];  // NOT_CHECKED with each reason, by TNotChecked
    std::wstring BadLine, NotFinished;
  };
  TCellTexts cellTexts_;
  ui::Timer takeTimer_;
};

}  // namespace korvane
