// The Scan Folder tab: a folder, a file mask and the output area that
// receives one line per file from the line template, a summary, Stop, and
// the folder report. The filters and the template come from the Filters
// dialog.
#pragma once

#include <windows.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "ops/FolderScanThread.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/PageControl.h"
#include "ui/Timer.h"
#include "win32/Handles.h"

namespace korvane {

class TScanFolderTab {
 public:
  TScanFolderTab(ui::Form& form, ui::TabSheet& page);
  // A scan still running is stopped, and its worker has ended, before the
  // tab's controls go.
  ~TScanFolderTab();
  TScanFolderTab(const TScanFolderTab&) = delete;
  TScanFolderTab& operator=(const TScanFolderTab&) = delete;

  ui::Label Label10;
  ui::Edit edFolder;
  ui::Button Button10;
  ui::Label Label11;
  ui::Edit edFileMask;
  ui::Memo Memo1;
  ui::Button Button8;
  ui::Button Button14;
  ui::Button Button11;
  ui::Button Button12;

  // Scans, waits for the worker and writes the summary; returns when the
  // scan has ended, was stopped, or the main window is closing.
  void Button8Click();
  void Button14Click();
  void Button10Click();
  void Button11Click();
  void Button12Click();

  // The tab's drop rule: a folder fills edFolder while no scan runs.
  bool AcceptDrop(const std::wstring& path);

  // For tests: the digest of each file in place of the real one (empty: the
  // real one again).
  void SetDigesterForTests(TFileDigester digest) { digester_ = digest; }

 private:
  // Takes the lines the running scan has queued and appends a batch of
  // those waiting. Unless `now`, lines that come soon after the last append
  // wait for linesTimer_, so that painting, input and timers get their turn
  // between appends.
  void TakeLines(UINT_PTR runId, bool now = false);
  // Appends the oldest lines waiting, in one append of at most batchLines_
  // lines; the rest wait for linesTimer_.
  void AppendBatch();
  // Sets linesTimer_ to go off when the next batch may be appended.
  void ArmLinesTimer();
  // Once the worker has ended: every line still waiting, batch by batch,
  // the window's messages handled between batches.
  void AppendTheRest();
  void WriteSummary();
  // Stops the scan under way, if any, and waits a bounded while for its
  // worker to end.
  void HaltWorker() noexcept;

  ui::Form& form_;
  std::shared_ptr<FolderScanJob> running_;
  // The files of the last scan that ended (not one cut short by closing),
  // for its checksum files, and its folder as the scan formed it.
  // After a checksum file of `kind` was written to `path`: the box that names
  // the files it left out, when there are any.
  void SayLeftOut(const std::wstring& path, TDigestKind kind) const;
  std::vector<TScannedFile> lastFiles_;
  std::wstring lastRoot_;
  // The running scan's worker, kept to wait for it when the tab goes.
  UniqueHandle worker_;
  UINT_PTR lastRunId_ = 0;
  ULONGLONG lastAppend_ = 0;
  // The lines taken from the running scan's queue and not yet appended.
  std::deque<std::wstring> waiting_;
  // The most lines one append takes: fitted after each append to what the
  // output area takes in its budget (ScanFolderTab.cpp), as its cost grows
  // with its text; the first append takes 500.
  size_t batchLines_ = 500;
  ui::Timer linesTimer_;
  TFileDigester digester_ = nullptr;
};

}  // namespace korvane
