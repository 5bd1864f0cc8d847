// The main window: header, menu, the five tabs, the start-up sequence, the
// timers, the drop routing point and closing.
#pragma once

#include <windows.h>
// Needs <windows.h> first.
#include <shellapi.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/msIPC.h"
#include "ops/CheckSumsForm.h"
#include "ops/CompareFilesTab.h"
#include "ops/FileChecksumTab.h"
#include "ops/ScanFolderTab.h"
#include "ops/StringHashTab.h"
#include "ops/VerifyChecksumTab.h"
#include "settings/SettingsLocation.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Menu.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"
#include "ui/Timer.h"

namespace korvane {

// How the main window finds a function of a system library at run time
// (ChangeWindowMessageFilter in user32.dll): GetProcAddress, unless another
// lookup has been put in its place.
using ProcLookup = FARPROC (*)(HMODULE module, LPCSTR name);
// Puts `replacement` in the lookup's place (null puts GetProcAddress back)
// and returns what was there before.
ProcLookup ReplaceProcLookup(ProcLookup replacement);

class TForm1 : public ui::Form {
 public:
  // `commandLine` is the process's command line as the system gives it. The
  // window keeps its settings under `settings` and listens on the mailslot
  // `mailslotName` (none when empty: no single-instance check either, as for
  // windows made inside a test).
  explicit TForm1(std::wstring commandLine, TSettingsLocation settings = ProgramSettingsLocation(),
                  std::string mailslotName = std::string(kProgramMailslotName));
  ~TForm1() override;

  ui::Panel Panel1;
  ui::Image Image1;
  ui::Image imgDonate;
  ui::Image imgFacebookLike;
  ui::Bevel Bevel1;
  ui::PageControl PageControl1;
  ui::TabSheet TabSheet1;
  ui::TabSheet TabSheet7;
  ui::TabSheet TabSheet3;
  ui::TabSheet TabSheet5;
  ui::TabSheet TabSheet2;
  ui::MainMenu MainMenu1;
  ui::MenuItem File1;
  ui::MenuItem CheckSums1;
  ui::MenuItem OpenChangelog1;
  ui::MenuItem OpenEULA1;
  ui::MenuItem N1;
  ui::MenuItem Exit1;
  ui::MenuItem Settings1;
  ui::MenuItem Configure1;
  ui::MenuItem Help1;
  ui::MenuItem Homepage1;
  ui::MenuItem About1;
  ui::Timer Timer1;
  ui::Timer Timer2;
  ui::Timer Timer3;

  TFileChecksumTab FileChecksum;
  TVerifyChecksumTab VerifyChecksum;
  TCompareFilesTab CompareFiles;
  TScanFolderTab ScanFolder;
  TStringHashTab StringHash;

  // Hashes the file named in the File Checksum tab's Edit1.
  void GenerateFileHashChecksum();

  // Argument `index` of the command line (0 is the program as typed).
  std::wstring CommandLineParam(int index) const;
  // The number of arguments after the program's own.
  int ParamCount() const;

  void FormCreate();
  void FormClose();
  void AcceptDroppedFiles(HDROP drop);
  void Timer1Timer();
  void Timer2Timer();
  void Timer3Timer();
  void Exit1Click();
  void OpenChangelog1Click();
  void OpenEULA1Click();
  void Homepage1Click();
  void imgDonateClick();
  void imgFacebookLikeClick();
  void About1Click();
  void Configure1Click();
  // Opens the Check checksums window (made for the occasion) over this one.
  void CheckSums1Click();
  // The same with `listPath` in its checksum-file field (none when empty);
  // a window already shown takes the path unless it is checking, and comes
  // to the front.
  void OpenCheckSums(const std::wstring& listPath);
  // Opens Check checksums with a file and a digest in its fields (the Verify
  // Checksum tab's, carried over); a window already open takes them when no
  // check runs.
  void OpenCheckSumsFor(const std::wstring& file, const std::wstring& digest);
  // The Check checksums window while it is shown, else null.
  TFrmCheckSums* CheckSumsWindow() const { return checkSums_.get(); }

 private:
  using DropRule = std::function<void(const std::wstring& path)>;
  // The one routing point for drops: each tab that takes drops names its rule
  // here; a drop goes to the rule of the active page, if it has one.
  void SetDropRule(const ui::TabSheet& page, DropRule rule);
  void RouteDrop(const std::wstring& path);
  void AllowDropsFromUnelevatedPrograms();
  // One instance per machine: a second start hands its file to the running
  // instance and ends here.
  void TakeSingleInstance();
  void TakeCommandLineFile();
  // Keeps the program's full path in the registry value "Path".
  void RecordProgramPath();
  // A message's text from the mailslot (a path from Explorer's context
  // menu or a second start), on the user-interface thread.
  void IpcPathArrived(const std::wstring& text);
  // Restored, to the front, without staying on top; with `page` (0 or more)
  // that page selected on the way.
  void BringForward(int page);

  std::wstring commandLine_;
  TSettingsLocation settings_;
  std::string mailslotName_;
  std::vector<std::pair<const ui::TabSheet*, DropRule>> dropRules_;
  // Check checksums, opened (or brought forward) with its fields filled by
  // `fill` when given.
  void ShowCheckSums(const std::function<void(TFrmCheckSums&)>& fill);
  std::unique_ptr<TFrmCheckSums> checkSums_;
  // Opens the Check checksums window with checkPath_ once the message loop
  // runs and the message that asked for it has been handled.
  ui::Timer checkOpener_;
  std::wstring checkPath_;
};

// The main window while it exists.
extern TForm1* Form1;

}  // namespace korvane
