// One Korvane per machine, the mailslot that Explorer's context menu writes
// to, and the program's path in the registry, seen from outside the program.
// The sender here stands in for the Explorer library: it writes the path to
// the program's mailslot as that library does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/KorvaneProcess.h"
#include "tests/e2e/WindowProbe.h"
#include "win32/Handles.h"
#include "win32/MailslotWrite.h"

namespace {

using e2e::CloseAndExpectExitZero;
using e2e::KorvaneProcess;
using e2e::kStartTimeout;
using e2e::ScratchFolder;
using e2e::StartAndWait;
using e2e::StoreValue;
using korvane::UniqueFileHandle;

constexpr char kProgramSlot[] = "\\\\.\\mailslot\\Pakrun\\MD5";

// Writes one message to the program's mailslot; false when there is none.
bool Send(const std::vector<unsigned char>& message) {
  UniqueFileHandle slot(::CreateFileA(kProgramSlot, GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!slot) return false;
  DWORD written = 0;
  return ::WriteFile(slot.get(), message.data(), static_cast<DWORD>(message.size()), &written,
                     nullptr) &&
         written == message.size();
}

// The path as the Explorer library sends it: UTF-16 with its zero.
std::vector<unsigned char> PathMessage(const std::wstring& path) {
  std::vector<unsigned char> bytes;
  for (wchar_t c : path) {
    bytes.push_back(static_cast<unsigned char>(c & 0xFF));
    bytes.push_back(static_cast<unsigned char>(c >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

void PutLE32(std::vector<unsigned char>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

// A request: the 24-byte header (magic 4919, ReplySize, ReplyId), then the path.
std::vector<unsigned char> RequestMessage(const std::wstring& path, int32_t replyId) {
  std::vector<unsigned char> bytes(24, 0);
  PutLE32(bytes, 0, 4919);
  PutLE32(bytes, 4, 0);
  PutLE32(bytes, 8, static_cast<uint32_t>(replyId));
  const auto payload = PathMessage(path);
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  return bytes;
}

using ProgramE2E = e2e::FirstStart;

std::wstring RegistryPath() {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Vellumark\\Korvane", 0, KEY_READ, &key) != 0)
    return L"<no key>";
  korvane::UniqueKey owner(key);
  wchar_t value[4096] = {};
  DWORD size = sizeof value - sizeof(wchar_t), type = 0;
  if (::RegQueryValueExW(key, L"Path", nullptr, &type, reinterpret_cast<BYTE*>(value), &size) != 0)
    return L"<no value>";
  return type == REG_SZ ? std::wstring(value) : L"<not a string>";
}

TEST_F(ProgramE2E, ASecondStartWithoutAFileEndsSilentlyWithExitCodeZero) {
  KorvaneProcess first(L"");
  HWND top = StartAndWait(first);
  ASSERT_NE(top, nullptr);
  KorvaneProcess second(L"");
  ASSERT_TRUE(second.Started());
  EXPECT_EQ(second.WaitForExit(30000), 0u);
  EXPECT_EQ(probe::ControlText(top, L"Edit1"), L"");
  EXPECT_EQ(probe::FindTopWindow({L"", L"", L"FrmCheckSums", first.Pid()}), nullptr);
  CloseAndExpectExitZero(first, top);
}

// A second start with a file hands it to the running instance, which comes
// back from the taskbar and hashes it; the second shows no window and ends
// with exit code 0.
TEST_F(ProgramE2E, ASecondStartHandsItsFileToTheRunningInstance) {
  KorvaneProcess first(L"");
  HWND top = StartAndWait(first);
  ASSERT_NE(top, nullptr);
  ::ShowWindowAsync(top, SW_MINIMIZE);
  const DWORD start = ::GetTickCount();
  while (!::IsIconic(top) && ::GetTickCount() - start < 10000) ::Sleep(20);
  ASSERT_TRUE(::IsIconic(top));
  ScratchFolder dir;
  const auto bytes = e2e::Pattern(100);
  const std::wstring file = dir.Write(L"second start.bin", bytes);
  KorvaneProcess second(L"\"" + file + L"\"");
  ASSERT_TRUE(second.Started());
  EXPECT_EQ(second.WaitForExit(30000), 0u);
  EXPECT_EQ(probe::FindMainWindow(second.Pid()), nullptr);
  while (probe::ControlText(top, L"edCalculateFileSize") != L"100 bytes (100 bytes)" &&
         ::GetTickCount() - start < 60000)
    ::Sleep(20);
  EXPECT_EQ(probe::ControlText(top, L"Edit1"), file);
  EXPECT_EQ(probe::ControlText(top, L"edGenerateMD5FileChecksum"),
            e2e::SystemDigest(BCRYPT_MD5_ALGORITHM, bytes));
  EXPECT_FALSE(::IsIconic(top));
  CloseAndExpectExitZero(first, top);
}

// The Check checksums window of the process `pid`, once it answers; null
// when none showed within half a minute.
HWND WaitForCheckWindow(DWORD pid) {
  return probe::WaitForTopWindow({L"", L"", L"FrmCheckSums", pid}, 30000);
}

// Closes the Check checksums window `check` of the main window `top`, then
// the program.
void CloseCheckAndProgram(KorvaneProcess& k, HWND check, HWND top) {
  ::PostMessageW(check, WM_CLOSE, 0, 0);
  const DWORD start = ::GetTickCount();
  while (::IsWindowVisible(check) && ::GetTickCount() - start < 20000) ::Sleep(20);
  EXPECT_FALSE(::IsWindowVisible(check));
  CloseAndExpectExitZero(k, top);
}

// A checksum file, told by its extension or by the switch, opens in the
// running instance's Check checksums window; the File Checksum tab is left
// as it was.
TEST_F(ProgramE2E, ASecondStartOpensAChecksumFileInTheCheckWindow) {
  ScratchFolder dir;
  const std::wstring sums = dir.Write(L"release files.sha256", {'#', '\n'});
  const std::wstring list = dir.Write(L"list.txt", {'#', '\n'});
  struct TCase {
    const char* what;
    std::wstring arguments;
    std::wstring listed;
  };
  const TCase cases[] = {
      {"by its extension", L"\"" + sums + L"\"", sums},
      {"with the switch", L"/check \"" + sums + L"\"", sums},
      {"any file with the switch", L"/Check \"" + list + L"\"", list},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    KorvaneProcess first(L"");
    HWND top = StartAndWait(first);
    ASSERT_NE(top, nullptr);
    KorvaneProcess second(c.arguments);
    ASSERT_TRUE(second.Started());
    EXPECT_EQ(second.WaitForExit(30000), 0u);
    HWND check = WaitForCheckWindow(first.Pid());
    ASSERT_NE(check, nullptr) << "no Check checksums window";
    EXPECT_EQ(probe::ControlText(check, L"edList"), c.listed);
    EXPECT_EQ(probe::ControlText(top, L"Edit1"), L"");
    CloseCheckAndProgram(first, check, top);
  }
}

// The switch in the first start: the Check checksums window opens over the
// main window with the file, and nothing is hashed.
TEST_F(ProgramE2E, TheCheckSwitchOpensTheCheckWindowAtTheFirstStart) {
  ScratchFolder dir;
  const std::wstring sums = dir.Write(L"MD5SUMS", {'#', '\n'});
  KorvaneProcess k(L"/check \"" + sums + L"\"");
  HWND top = StartAndWait(k);
  ASSERT_NE(top, nullptr);
  HWND check = WaitForCheckWindow(k.Pid());
  ASSERT_NE(check, nullptr) << "no Check checksums window";
  EXPECT_EQ(probe::ControlText(check, L"edList"), sums);
  EXPECT_EQ(::GetWindow(check, GW_OWNER), top);
  EXPECT_EQ(probe::ControlText(top, L"Edit1"), L"");
  EXPECT_EQ(probe::ControlText(top, L"edCalculateFileSize"), L"");
  CloseCheckAndProgram(k, check, top);
}

TEST_F(ProgramE2E, APathOnTheMailslotIsHashed) {
  KorvaneProcess k(L"");
  HWND top = StartAndWait(k);
  ASSERT_NE(top, nullptr);
  ScratchFolder dir;
  const auto bytes = e2e::Pattern(2 * 1048576 + 77);
  const std::wstring file = dir.Write(L"from explorer.bin", bytes);
  ASSERT_TRUE(Send(PathMessage(file)));
  const DWORD start = ::GetTickCount();
  while (probe::ControlText(top, L"edGenerateMD5FileChecksum").empty() &&
         ::GetTickCount() - start < 60000)
    ::Sleep(20);
  ASSERT_TRUE(probe::WaitForFileChecksumIdle(top, 60000));
  EXPECT_EQ(probe::ControlText(top, L"Edit1"), file);
  EXPECT_EQ(probe::ControlText(top, L"edGenerateMD5FileChecksum"),
            e2e::SystemDigest(BCRYPT_MD5_ALGORITHM, bytes));
  EXPECT_EQ(probe::ControlText(top, L"edGenerateSHA1FileChecksum"),
            e2e::SystemDigest(BCRYPT_SHA1_ALGORITHM, bytes));
  CloseAndExpectExitZero(k, top);
}

TEST_F(ProgramE2E, ARequestIsAnsweredOnlyAfterTheDigestsShow) {
  KorvaneProcess k(L"");
  HWND top = StartAndWait(k);
  ASSERT_NE(top, nullptr);
  const int32_t replyId = static_cast<int32_t>(::GetCurrentProcessId());
  const std::string replyName = "\\\\.\\mailslot\\Pakrun\\" + std::to_string(replyId);
  UniqueFileHandle reply(::CreateMailslotA(replyName.c_str(), 0, MAILSLOT_WAIT_FOREVER, nullptr));
  ASSERT_TRUE(reply);
  ScratchFolder dir;
  // Large enough that the run takes a while (16 views, 8 pauses of 5 ms).
  const auto bytes = e2e::Pattern(16 * 1048576);
  const std::wstring file = dir.Write(L"request.bin", bytes);
  ASSERT_TRUE(Send(RequestMessage(file, replyId)));
  // Wait for the reply: it comes once the run has ended.
  DWORD next = MAILSLOT_NO_MESSAGE, count = 0;
  const DWORD start = ::GetTickCount();
  while (::GetMailslotInfo(reply.get(), nullptr, &next, &count, nullptr) &&
         next == MAILSLOT_NO_MESSAGE && ::GetTickCount() - start < 60000)
    ::Sleep(1);
  ASSERT_NE(next, MAILSLOT_NO_MESSAGE) << "no reply";
  // The digests were in the window before the reply was sent.
  EXPECT_EQ(probe::ControlText(top, L"edGenerateMD5FileChecksum"),
            e2e::SystemDigest(BCRYPT_MD5_ALGORITHM, bytes));
  EXPECT_EQ(probe::ControlText(top, L"edCalculateFileSize"), L"16.0 MB (16,777,216 bytes)");
  CloseAndExpectExitZero(k, top);
}

TEST_F(ProgramE2E, APathSentWhileMinimisedRestoresTheWindow) {
  KorvaneProcess k(L"");
  HWND top = StartAndWait(k);
  ASSERT_NE(top, nullptr);
  ::ShowWindowAsync(top, SW_MINIMIZE);
  const DWORD start = ::GetTickCount();
  while (!::IsIconic(top) && ::GetTickCount() - start < 10000) ::Sleep(20);
  ASSERT_TRUE(::IsIconic(top));
  ScratchFolder dir;
  const std::wstring file = dir.Write(L"small.bin", e2e::Pattern(10));
  ASSERT_TRUE(Send(PathMessage(file)));
  const std::wstring size = L"10 bytes (10 bytes)";
  while (probe::ControlText(top, L"edCalculateFileSize") != size &&
         ::GetTickCount() - start < 60000)
    ::Sleep(20);
  EXPECT_FALSE(::IsIconic(top));
  EXPECT_TRUE(::IsWindowVisible(top));
  // To the front, but not left top-most.
  EXPECT_EQ(::GetWindowLongW(top, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_EQ(probe::ControlText(top, L"edCalculateFileSize"), size);
  CloseAndExpectExitZero(k, top);
}

// The program's path is recorded at start, and again after the program moved.
TEST_F(ProgramE2E, ThePathValueFollowsTheProgram) {
  ScratchFolder dir;
  const std::wstring copy = dir.Path() + L"\\Korvane.exe";
  ASSERT_TRUE(::CopyFileW(e2e::ProgramPath().c_str(), copy.c_str(), FALSE));
  dir.Adopt(copy);
  {
    KorvaneProcess k(L"");
    HWND top = StartAndWait(k);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(RegistryPath(), e2e::ProgramPath());
    CloseAndExpectExitZero(k, top);
  }
  {
    KorvaneProcess moved(copy, L"");
    HWND top = StartAndWait(moved);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(RegistryPath(), copy);
    CloseAndExpectExitZero(moved, top);
  }
}

bool Checked(HWND top, const wchar_t* name) {
  return ::SendMessageW(probe::FindControl(top, name), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

TEST_F(ProgramE2E, TheAlgorithmChoicesSurviveARestart) {
  {
    KorvaneProcess k(L"");
    HWND top = StartAndWait(k);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(Checked(top, L"cbMD5"));
    EXPECT_TRUE(Checked(top, L"cbSHA1"));
    EXPECT_FALSE(Checked(top, L"cbSHA512"));
    ::SendMessageW(probe::FindControl(top, L"cbSHA1"), BM_CLICK, 0, 0);
    ::SendMessageW(probe::FindControl(top, L"cbSHA512"), BM_CLICK, 0, 0);
    CloseAndExpectExitZero(k, top);
  }
  KorvaneProcess again(L"");
  HWND top = StartAndWait(again);
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(Checked(top, L"cbMD5"));
  EXPECT_FALSE(Checked(top, L"cbSHA1"));
  EXPECT_FALSE(Checked(top, L"cbSHA256"));
  EXPECT_FALSE(Checked(top, L"cbSHA384"));
  EXPECT_TRUE(Checked(top, L"cbSHA512"));
  CloseAndExpectExitZero(again, top);
}

struct FindBox {
  DWORD pid;
  HWND found;
};

BOOL CALLBACK FindBoxProc(HWND w, LPARAM lp) {
  auto* f = reinterpret_cast<FindBox*>(lp);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(w, &owner);
  wchar_t cls[16] = {};
  ::GetClassNameW(w, cls, 16);
  if (owner != f->pid || std::wstring(cls) != L"#32770" || !::IsWindowVisible(w)) return TRUE;
  f->found = w;
  return FALSE;
}

// The message box that the process `pid` shows, waited for up to a minute
// (null when none came), and the texts of its controls, each followed by "|".
struct ShownBox {
  HWND window = nullptr;
  std::wstring message;
};

ShownBox WaitForBox(DWORD pid) {
  FindBox box{pid, nullptr};
  const DWORD start = ::GetTickCount();
  while (!box.found && ::GetTickCount() - start < 60000) {
    ::EnumWindows(FindBoxProc, reinterpret_cast<LPARAM>(&box));
    // Read once it answers, as the other windows are.
    if (box.found && !probe::Answers(box.found)) box.found = nullptr;
    ::Sleep(20);
  }
  ShownBox shown{box.found, L""};
  if (!shown.window) return shown;
  for (HWND c = ::GetWindow(shown.window, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
    shown.message += probe::Text(c) + L"|";
  return shown;
}

// "Path" stored as a number: that start shows the error and skips the rest
// of its creation; the value is then the program's path, and the next start
// is a normal one.
TEST_F(ProgramE2E, AWronglyTypedPathIsShownOnceAndThenReplaced) {
  const DWORD number = 7;
  ASSERT_NO_FATAL_FAILURE(StoreValue(L"Path", REG_DWORD, &number, sizeof number));
  ScratchFolder dir;
  const std::wstring file = dir.Write(L"path.bin", e2e::Pattern(10));
  {
    KorvaneProcess k(L"\"" + file + L"\"");
    ASSERT_TRUE(k.Started());
    const ShownBox box = WaitForBox(k.Pid());
    ASSERT_NE(box.window, nullptr) << "no error box";
    EXPECT_NE(box.message.find(L"Invalid data type for 'Path'"), std::wstring::npos) << box.message;
    // The window the box belongs to; its caption was never set.
    HWND top = ::GetWindow(box.window, GW_OWNER);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(probe::ControlName(top), L"Form1");
    EXPECT_NE(probe::Text(top), L"Vellumark Korvane v3.6");
    ::PostMessageW(box.window, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(probe::WaitForFileChecksumIdle(top, 60000));
    EXPECT_EQ(probe::ControlText(top, L"Edit1"), L"");
    EXPECT_EQ(RegistryPath(), e2e::ProgramPath());
    CloseAndExpectExitZero(k, top);
  }
  KorvaneProcess again(L"\"" + file + L"\"");
  HWND top = StartAndWait(again);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(probe::Text(top), L"Vellumark Korvane v3.6");
  EXPECT_EQ(probe::ControlText(top, L"Edit1"), file);
  EXPECT_EQ(probe::ControlText(top, L"edCalculateFileSize"), L"10 bytes (10 bytes)");
  CloseAndExpectExitZero(again, top);
}

// A wrongly typed setting is shown as an error when the window is created;
// the creation steps after it are skipped, and the program goes on.
TEST_F(ProgramE2E, AWronglyTypedChoiceIsShownAndTheRestOfTheStartIsSkipped) {
  const wchar_t text[] = L"1";  // 4 bytes, but no REG_DWORD
  ASSERT_NO_FATAL_FAILURE(StoreValue(L"SHA1", REG_SZ, text, sizeof text));
  ScratchFolder dir;
  const std::wstring file = dir.Write(L"skipped.bin", e2e::Pattern(10));
  KorvaneProcess k(L"\"" + file + L"\"");
  ASSERT_TRUE(k.Started());
  const ShownBox box = WaitForBox(k.Pid());
  ASSERT_NE(box.window, nullptr) << "no error box";
  EXPECT_EQ(probe::Text(box.window), L"Error");
  EXPECT_NE(box.message.find(L"Invalid data type for 'SHA1'"), std::wstring::npos) << box.message;
  ::PostMessageW(box.window, WM_COMMAND, IDOK, 0);
  HWND top = probe::WaitForMainWindow(k.Pid(), kStartTimeout);
  ASSERT_NE(top, nullptr);
  ASSERT_TRUE(probe::WaitForFileChecksumIdle(top, 60000));
  // The command-line file came after the failing step: not taken.
  EXPECT_EQ(probe::ControlText(top, L"Edit1"), L"");
  EXPECT_TRUE(Checked(top, L"cbSHA1"));
  CloseAndExpectExitZero(k, top);
}

// The mailslot's name is held by a reader that lets its messages pile up
// (a running instance that no longer answers): the second start's file
// cannot be handed over. It says so in a box and ends with an exit code
// that is not 0, without a window of its own. Wine holds a writer once
// about 200 KB of messages wait unread.
TEST_F(ProgramE2E, AHandOverThatIsNotTakenIsShownAndFails) {
  const std::wstring slotName(kProgramSlot, kProgramSlot + sizeof kProgramSlot - 1);
  UniqueFileHandle held(::CreateMailslotA(kProgramSlot, 0, MAILSLOT_WAIT_FOREVER, nullptr));
  ASSERT_TRUE(held);
  const std::vector<unsigned char> filler(1024, 'x');
  int written = 0;
  while (written < 5000 &&
         korvane::WriteMailslotMessage(slotName, filler, 200) == korvane::MailslotWrite::Written)
    ++written;
  ASSERT_LT(written, 5000) << "the mailslot never filled";
  ScratchFolder dir;
  const std::wstring file = dir.Write(L"not taken.bin", e2e::Pattern(10));
  KorvaneProcess second(L"\"" + file + L"\"");
  ASSERT_TRUE(second.Started());
  const ShownBox box = WaitForBox(second.Pid());
  ASSERT_NE(box.window, nullptr) << "no box";
  EXPECT_EQ(probe::Text(box.window), L"Error");
  EXPECT_NE(box.message.find(L"Korvane is already running but did not take " + file + L"."),
            std::wstring::npos)
      << box.message;
  EXPECT_EQ(probe::FindMainWindow(second.Pid()), nullptr);
  ::PostMessageW(box.window, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(second.WaitForExit(30000), 1u);
}

}  // namespace
