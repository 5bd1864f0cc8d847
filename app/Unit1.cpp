#include "app/Unit1.h"

#include <algorithm>
#include <utility>

#include "app/CommandLine.h"
#include "app/IpcPathReceived.h"
#include "app/ProgramWindows.h"
#include "app/SecondStart.h"
#include "app/StartRequest.h"
#include "app/WebLinks.h"
#include "app/msIPC.h"
#include "app/uFrmAbout.h"
#include "engine/ChecksumLines.h"
#include "ops/FileHelpers.h"
#include "ops/Messages.h"
#include "settings/AppFolder.h"
#include "settings/CreationSteps.h"
#include "settings/ProcessState.h"
#include "settings/uFrmSettings.h"
#include "settings/uRegistryFunctions.h"
#include "ui/Application.h"
#include "ui/Palette.h"
#include "win32/IpcWire.h"
#include "win32/ScopeExit.h"

namespace korvane {

using ui::Bounds;

TForm1* Form1 = nullptr;

namespace {

constexpr int kClientWidth = 756;
constexpr int kClientHeight = 488;
constexpr int kHeaderHeight = 68;

const ui::FontSpec kMainFont{L"Verdana", 11};

// How often a second start tries to become the instance when the running
// one ends while it hands its file over.
constexpr int kInstanceAttempts = 3;

FARPROC SystemProcLookup(HMODULE module, LPCSTR name) { return ::GetProcAddress(module, name); }

ProcLookup gProcLookup = &SystemProcLookup;

}  // namespace

ProcLookup ReplaceProcLookup(ProcLookup replacement) {
  const ProcLookup before = gProcLookup;
  gProcLookup = replacement != nullptr ? replacement : &SystemProcLookup;
  return before;
}

TForm1::TForm1(std::wstring commandLine, TSettingsLocation settings, std::string mailslotName)
    : Form(L"Form1", ui::kMainWindowStyle, kMainFont),
      Panel1(*this, L"Panel1", Bounds(0, 0, kClientWidth, kHeaderHeight)),
      Image1(Panel1, L"Image1", Bounds(16, 18, 154, 31), L"LOGO"),
      imgDonate(Panel1, L"imgDonate", Bounds(540, 20, 129, 28), L"DONATE"),
      imgFacebookLike(Panel1, L"imgFacebookLike", Bounds(679, 22, 61, 24), L"FACEBOOKLIKE"),
      Bevel1(*this, L"Bevel1", Bounds(0, kHeaderHeight, kClientWidth, 2)),
      PageControl1(*this, L"PageControl1", Bounds(15, 85, 722, 388), 23),
      TabSheet1(PageControl1, L"TabSheet1", L" File Checksum "),
      TabSheet7(PageControl1, L"TabSheet7", L" Verify Checksum "),
      TabSheet3(PageControl1, L"TabSheet3", L" Compare Files "),
      TabSheet5(PageControl1, L"TabSheet5", L" Scan Folder "),
      TabSheet2(PageControl1, L"TabSheet2", L" String Hash "),
      MainMenu1(*this),
      File1(MainMenu1, L"File1", L"&File"),
      CheckSums1(File1, L"CheckSums1", L"Check SHA-256 or a checksum &file..."),
      OpenChangelog1(File1, L"OpenChangelog1", L"Open &Changelog"),
      OpenEULA1(File1, L"OpenEULA1", L"Open &EULA"),
      N1(File1, L"N1", L"-"),
      Exit1(File1, L"Exit1", L"E&xit"),
      Settings1(MainMenu1, L"Settings1", L"&Settings"),
      Configure1(Settings1, L"Configure1", L"&Configure"),
      Help1(MainMenu1, L"Help1", L"&Help"),
      Homepage1(Help1, L"Homepage1", L"&Homepage"),
      About1(Help1, L"About1", L"&About"),
      Timer1(*this, 200, true),
      Timer2(*this, 1, false),
      Timer3(*this, 1, true),
      FileChecksum(*this, TabSheet1, settings),
      VerifyChecksum(TabSheet7),
      CompareFiles(TabSheet3),
      ScanFolder(*this, TabSheet5),
      StringHash(TabSheet2),
      commandLine_(std::move(commandLine)),
      settings_(std::move(settings)),
      mailslotName_(std::move(mailslotName)),
      checkOpener_(*this, 1, false) {
  Form1 = this;
  Panel1.SetBackgroundRole(ui::Role::Header);
  imgDonate.SetHint(L"Support this project");
  imgDonate.SetCursor(IDC_HAND);
  imgFacebookLike.SetHint(L"Follow us on Facebook");
  imgFacebookLike.SetCursor(IDC_HAND);
  // The two pictures that open pages take the focus like links.
  imgDonate.SetTabStop(true);
  imgFacebookLike.SetTabStop(true);
  SetIconResource(L"MAINICON");
  // As in a designed form without an active control: the tabs take the focus.
  SetActiveControl(PageControl1);
  SetClientSize(kClientWidth, kClientHeight);
  CenterOnScreen();

  OnClose = [this] { FormClose(); };
  OnMessage(kIpcPathMessage, [this](WPARAM wParam, LPARAM lParam) {
    const IpcPathHandling handling(wParam, lParam);
    if (handling.Taken()) IpcPathArrived(std::wstring(handling.Path()));
    return LRESULT{0};
  });
  OnMessage(WM_DROPFILES, [this](WPARAM wParam, LPARAM) {
    AcceptDroppedFiles(reinterpret_cast<HDROP>(wParam));
    return LRESULT{0};
  });
  // The system's word of new colours skips a window that is slow to answer
  // (a broadcast among thousands, during a long run): the user's choice is
  // read again whenever the program comes to the front. WM_ACTIVATE is the
  // form's own (it keeps the focus across activations); this one is not.
  OnMessage(WM_ACTIVATEAPP, [](WPARAM active, LPARAM) {
    if (active != FALSE && ui::Palette::Refresh()) ui::Application::ApplyPalette();
    return LRESULT{0};
  });
  Timer1.OnTimer = [this] { Timer1Timer(); };
  Timer2.OnTimer = [this] { Timer2Timer(); };
  Timer3.OnTimer = [this] { Timer3Timer(); };
  checkOpener_.OnTimer = [this] {
    checkOpener_.SetEnabled(false);
    OpenCheckSums(std::exchange(checkPath_, std::wstring()));
  };
  Exit1.OnClick = [this] { Exit1Click(); };
  CheckSums1.OnClick = [this] { CheckSums1Click(); };
  VerifyChecksum.OnOpenCheckSums = [this](const std::wstring& file, const std::wstring& digest) {
    OpenCheckSumsFor(file, digest);
  };
  OpenChangelog1.OnClick = [this] { OpenChangelog1Click(); };
  OpenEULA1.OnClick = [this] { OpenEULA1Click(); };
  Homepage1.OnClick = [this] { Homepage1Click(); };
  imgDonate.OnClick = [this] { imgDonateClick(); };
  imgFacebookLike.OnClick = [this] { imgFacebookLikeClick(); };
  About1.OnClick = [this] { About1Click(); };
  Configure1.OnClick = [this] { Configure1Click(); };
  SetDropRule(TabSheet1, [this](const std::wstring& path) {
    if (FileChecksum.AcceptDrop(path)) Timer2.SetEnabled(true);
  });
  SetDropRule(TabSheet7, [this](const std::wstring& path) { VerifyChecksum.AcceptDrop(path); });
  SetDropRule(TabSheet3, [this](const std::wstring& path) { CompareFiles.AcceptDrop(path); });
  SetDropRule(TabSheet5, [this](const std::wstring& path) { ScanFolder.AcceptDrop(path); });

  FormCreate();
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
  if (Handle() != nullptr) ::DragAcceptFiles(Handle(), FALSE);
}

void TForm1::FormCreate() {
  // One instance per machine: a second one ends here, before any window shows.
  if (!mailslotName_.empty()) TakeSingleInstance();
  // A registry error ends the sequence where it happens and is shown; what
  // comes later keeps its design state.
  bool pathUnreadable = false;
  RunCreationSteps(Handle(),
                   {[&] {
                      try {
                        RecordProgramPath();
                      } catch (const ERegistry&) {
                        pathUnreadable = true;
                        throw;
                      }
                    },
                    [this] {
                      SetCaption(L"Vellumark Korvane v3.6");
                      AllowDropsFromUnelevatedPrograms();
                      ::DragAcceptFiles(Handle(), TRUE);
                      PageControl1.SetActivePageIndex(0);
                    },
                    [this] { FileChecksum.RestoreChoices(); }, [this] { TakeCommandLineFile(); }});
  // "Path" is the program's own record of where it lives: a value of the
  // wrong kind is replaced once its error has been shown, so that the next
  // start is a normal one.
  if (pathUnreadable) {
    RunShowingRegistryError(Handle(), [this] {
      RegWriteString(settings_.Root, settings_.Path, L"Path", ModuleFileName());
    });
  }
}

void TForm1::TakeSingleInstance() {
  for (int attempt = 1;; ++attempt) {
    if (CreateIpcSink(mailslotName_, IpcPathHandler(Handle(), kIpcPathMessage), false, -1)) return;
    const THandOver handed = HandOverToRunningInstance(commandLine_, mailslotName_);
    if (handed == THandOver::Done) ::ExitProcess(0);
    // The running instance ended meanwhile: this start may be the one now.
    if (handed == THandOver::NoReceiver && attempt < kInstanceAttempts) continue;
    ShowHandOverFailure(commandLine_, settings_);
    ::ExitProcess(kHandOverFailedExitCode);
  }
}

void TForm1::RecordProgramPath() {
  const std::wstring path = ModuleFileName();
  if (RegValueExists(settings_.Root, settings_.Path, L"Path") &&
      RegReadString(settings_.Root, settings_.Path, L"Path") == path)
    return;
  RegWriteString(settings_.Root, settings_.Path, L"Path", path);
}

void TForm1::IpcPathArrived(const std::wstring& text) {
  const IpcPathText request = ReadIpcPathText(text);
  if (request.Request == IpcPathRequest::Check) {
    BringForward(-1);
    // Opened once this message has been handled: the window is modal, and
    // the sender's thread waits until the message is done with.
    checkPath_ = std::wstring(request.Path);
    checkOpener_.SetEnabled(true);
    return;
  }
  if (request.Request != IpcPathRequest::Hash) return;
  // A run of the tab is going on: the path is refused.
  if (FileChecksum.Running()) return;
  FileChecksum.Edit1.SetText(request.Path);
  BringForward(0);
  GenerateFileHashChecksum();
}

void TForm1::BringForward(int page) {
  if (::IsIconic(Handle())) ::ShowWindow(Handle(), SW_RESTORE);
  ::ShowWindow(Handle(), SW_RESTORE);
  ::SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  if (page >= 0) PageControl1.SetActivePageIndex(page);
  Show();
  ::SetWindowPos(Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ::SetForegroundWindow(Handle());
}

void TForm1::AllowDropsFromUnelevatedPrograms() {
  // Explorer runs without elevation; without this the elevated window would
  // not receive its drops. Older systems lack the function.
  using FilterFunction = BOOL(WINAPI*)(UINT, DWORD);
  HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return;
  const auto filter = reinterpret_cast<FilterFunction>(
      reinterpret_cast<void (*)()>(gProcLookup(user32, "ChangeWindowMessageFilter")));
  if (filter == nullptr) return;
  constexpr DWORD kAdd = 1;  // MSGFLT_ADD
  for (UINT message : {0x0233u, 0x004Au, 0x0049u}) filter(message, kAdd);
}

void TForm1::TakeCommandLineFile() {
  const TStartRequest request = ReadStartRequest(commandLine_);
  if (request.Kind == TStartKind::Check) {
    checkPath_ = request.Path;
    checkOpener_.SetEnabled(true);
    return;
  }
  if (ParamCount() < 1) return;
  FilePath1 = CommandLineParam(1);
  std::replace(FilePath1.begin(), FilePath1.end(), L'*', L' ');
  if (IsExistingFile(FilePath1)) {
    FileChecksum.Edit1.SetText(FilePath1);
    PageControl1.SetActivePageIndex(0);
    FileChecksum.Bar.SetProgress(0);
  }
}

std::wstring TForm1::CommandLineParam(int index) const {
  return CommandLineArgument(commandLine_, index);
}

int TForm1::ParamCount() const { return CommandLineArgumentCount(commandLine_); }

void TForm1::GenerateFileHashChecksum() { FileChecksum.GenerateFileHashChecksum(); }

void TForm1::FormClose() { AppClosing = true; }

void TForm1::SetDropRule(const ui::TabSheet& page, DropRule rule) {
  dropRules_.emplace_back(&page, std::move(rule));
}

void TForm1::RouteDrop(const std::wstring& path) {
  // A checksum file is checked, whichever tab is shown. It opens once the
  // drop has been handled: the window is modal, and the drag's source waits.
  if (DigestKindOfChecksumFileName(path) && IsExistingFile(path)) {
    checkPath_ = path;
    checkOpener_.SetEnabled(true);
    return;
  }
  const ui::TabSheet* active = PageControl1.ActivePage();
  for (const auto& [page, rule] : dropRules_) {
    if (page == active) {
      rule(path);
      return;
    }
  }
}

void TForm1::AcceptDroppedFiles(HDROP drop) {
  ScopeExit finish([drop] { ::DragFinish(drop); });
  if (::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) != 1) return;
  // The path is taken whole, however long: a path cut to a fixed buffer could
  // name another file that exists, and the wrong file would be hashed.
  const UINT length = ::DragQueryFileW(drop, 0, nullptr, 0);
  std::wstring path(static_cast<size_t>(length) + 1, L'\0');
  const UINT copied = ::DragQueryFileW(drop, 0, path.data(), length + 1);
  path.resize(std::min<size_t>(copied, path.find(L'\0')));
  RouteDrop(path);
}

void TForm1::Timer1Timer() {
  Timer1.SetEnabled(false);
  if (!StartupHashDone && !CommandLineParam(1).empty() && IsExistingFile(FilePath1)) {
    GenerateFileHashChecksum();
  }
  StartupHashDone = true;
}

void TForm1::Timer2Timer() {
  Timer2.SetEnabled(false);
  GenerateFileHashChecksum();
}

void TForm1::Timer3Timer() {
  Timer3.SetEnabled(false);
  // Started by hand, without a file: minimised when the user asked for it.
  if (ParamCount() > 0 || FrmSettings == nullptr) return;
  if (FrmSettings->CheckBox3.Checked()) ::ShowWindow(Handle(), SW_MINIMIZE);
}

void TForm1::Exit1Click() { Close(); }

void TForm1::OpenChangelog1Click() { OpenFileBesideProgram(GetAppFolder(), L"ChangeLog.txt"); }

void TForm1::OpenEULA1Click() { OpenFileBesideProgram(GetAppFolder(), L"EULA.RTF"); }

void TForm1::Homepage1Click() { OpenWebPage(HomePageUrl); }

void TForm1::imgDonateClick() { OpenWebPage(DonatePageUrl); }

void TForm1::imgFacebookLikeClick() { OpenWebPage(FacebookPageUrl); }

void TForm1::CheckSums1Click() { OpenCheckSums({}); }

void TForm1::OpenCheckSums(const std::wstring& listPath) {
  if (listPath.empty()) {
    ShowCheckSums(nullptr);
    return;
  }
  ShowCheckSums([&listPath](TFrmCheckSums& window) { window.edList.SetText(listPath); });
}

void TForm1::OpenCheckSumsFor(const std::wstring& file, const std::wstring& digest) {
  ShowCheckSums([&](TFrmCheckSums& window) {
    window.edFile.SetText(file);
    window.edDigest.SetText(digest);
  });
}

void TForm1::ShowCheckSums(const std::function<void(TFrmCheckSums&)>& fill) {
  if (checkSums_) {
    if (fill && !checkSums_->Checking()) fill(*checkSums_);
    ::SetForegroundWindow(checkSums_->Handle());
    return;
  }
  TWindowPlaces places;
  places.CommandLine = commandLine_;
  places.Settings = settings_;
  places.MailslotName = mailslotName_;
  checkSums_ = MakeProgramWindow<TFrmCheckSums>(L"FrmCheckSums", places);
  if (fill) fill(*checkSums_);
  checkSums_->ShowOver(Handle());
  // Closing the window ended any check under way.
  checkSums_.reset();
}

void TForm1::About1Click() {
  if (FrmAbout != nullptr) FrmAbout->ShowModal();
}

void TForm1::Configure1Click() {
  if (FrmSettings != nullptr) FrmSettings->ShowModal();
}

}  // namespace korvane
