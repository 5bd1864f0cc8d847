// What a checksum file may not make the program open, against the system
// itself: every name the system takes for a device is refused by the name
// policy; a pipe that a list names sees no client; the file views close a
// pipe or a character device unread; drives of other kinds than local ones
// are refused unless they hold the checksum file; and the texts of the
// reasons are the language table's.
#include <gtest/gtest.h>
#include <windows.h>
#include <winioctl.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/ChecksumLines.h"
#include "engine/ListedNamePolicy.h"
#include "hash/FileDigest.h"
#include "settings/LanguageTable.h"
#include "settings/LanguageVar.h"
#include "settings/ProcessState.h"
#include "tests/wine/dialogs_fixture.h"
#include "win32/FileViews.h"
#include "win32/Handles.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

std::wstring UniqueSuffix() {
  std::random_device random;
  return std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(random());
}

// A named pipe's server end, waiting for a client without blocking: whether
// a client has connected can be asked at any time.
class PipeServer {
 public:
  PipeServer() : name_(L"korvane-listed-" + UniqueSuffix()) {
    event_.reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    pipe_.reset(::CreateNamedPipeW(Path().c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                   PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr));
    if (!pipe_ || !event_) return;
    waiting_.hEvent = event_.get();
    // Pending until a client connects; a client that came first is told by
    // ERROR_PIPE_CONNECTED.
    if (!::ConnectNamedPipe(pipe_.get(), &waiting_)) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_PIPE_CONNECTED) ::SetEvent(event_.get());
      listening_ = error == ERROR_IO_PENDING || error == ERROR_PIPE_CONNECTED;
    }
  }
  ~PipeServer() {
    if (!pipe_) return;
    // The wait must be over before its OVERLAPPED goes.
    ::CancelIoEx(pipe_.get(), &waiting_);
    DWORD ignored = 0;
    ::GetOverlappedResult(pipe_.get(), &waiting_, &ignored, TRUE);
  }
  PipeServer(const PipeServer&) = delete;
  PipeServer& operator=(const PipeServer&) = delete;

  bool Listening() const { return listening_; }
  const std::wstring& Name() const { return name_; }
  std::wstring Path() const { return L"\\\\.\\pipe\\" + name_; }
  // Whether a client has connected, waiting up to `ms` for one.
  bool ClientCame(DWORD ms) const { return ::WaitForSingleObject(event_.get(), ms) == 0; }
  // Puts bytes into the pipe for the client to read; false when none is
  // connected.
  bool Send(const std::string& bytes) {
    OVERLAPPED at{};
    UniqueHandle done(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    at.hEvent = done.get();
    DWORD written = 0;
    if (!::WriteFile(pipe_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &at) &&
        ::GetLastError() != ERROR_IO_PENDING) {
      return false;
    }
    return ::GetOverlappedResult(pipe_.get(), &at, &written, TRUE) && written == bytes.size();
  }

 private:
  std::wstring name_;
  UniqueHandle event_;
  OVERLAPPED waiting_{};
  UniqueFileHandle pipe_;
  bool listening_ = false;
};

// A generous bound for a connection that has already been made.
constexpr DWORD kConnectedMs = 10000;

TEST(ListedNameOpenTest, APipeThatAListNamesSeesNoClient) {
  PipeServer server;
  ASSERT_TRUE(server.Listening()) << ::GetLastError();
  const std::wstring md5 = L"d41d8cd98f00b204e9800998ecf8427e";
  const std::wstring text = md5 + L" *\\\\.\\pipe\\" + server.Name() + L"\n" + md5 +
                            L"  //./pipe/" + server.Name() + L"\n" + md5 +
                            L" *\\\\?\\GLOBALROOT\\Device\\NamedPipe\\" + server.Name() + L"\n";
  const std::vector<TChecksumItem> items = ParseChecksumText(text);
  ASSERT_EQ(items.size(), 3u);
  for (const TChecksumItem& item : items) {
    SCOPED_TRACE(::testing::PrintToString(item.Line.Name));
    ASSERT_EQ(item.Line.Kind, TChecksumLineKind::Entry);
    EXPECT_EQ(JudgeListedName(item.Line.Name), TNotChecked::DevicePath);
  }
  EXPECT_FALSE(server.ClientCame(0));
  // The probe sees a client that does open the name.
  const UniqueFileHandle client(
      ::CreateFileW(server.Path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(client) << ::GetLastError();
  EXPECT_TRUE(server.ClientCame(kConnectedMs));
}

// Between an open and its read: counted, and the server's bytes put into
// the pipe, so that a read that should not happen finds them instead of
// waiting for them.
std::atomic<int> gReadsReached = 0;
PipeServer* gServer = nullptr;
void CountRead() {
  ++gReadsReached;
  if (gServer) gServer->Send("sixteen bytes...");
}

class CountingHooks final : public FileDigestHooks {
 public:
  bool StopRequested() override {
    ++Calls;
    return false;
  }
  void BeforeOddView() override { ++Calls; }
  void AfterView(uint64_t, uint64_t) override { ++Calls; }
  int Calls = 0;
};

// A pipe opened through its path connects (only the name policy keeps that
// from happening), and is then closed before anything is read from it:
// neither the read of a small file nor the mapped way reaches a read.
TEST(ListedNameOpenTest, TheFileViewsCloseAPipeUnread) {
  TDigestSet md5{};
  md5[static_cast<size_t>(TDigestKind::MD5)] = true;
  gReadsReached = 0;
  SetBeforeReadForTests(&CountRead);
  for (const bool mapped : {false, true}) {
    SCOPED_TRACE(mapped ? "mapped" : "read");
    PipeServer server;
    ASSERT_TRUE(server.Listening()) << ::GetLastError();
    gServer = &server;
    ForceFileReadWayForTests(mapped ? FileReadWay::Mapped : FileReadWay::Chosen);
    CountingHooks hooks;
    FileReadBuffer buffer;
    const PathDigests digests = DigestFileAtPath(server.Path(), md5, hooks, &buffer, int64_t{16});
    EXPECT_TRUE(server.ClientCame(kConnectedMs));
    EXPECT_TRUE(digests.NotAFile);
    EXPECT_FALSE(digests.Size.has_value());
    EXPECT_EQ(digests.End, FileDigestEnd::Failed);
    EXPECT_EQ(digests.Done, 0u);
    EXPECT_EQ(hooks.Calls, 0);
    gServer = nullptr;
  }
  ForceFileReadWayForTests(FileReadWay::Chosen);
  SetBeforeReadForTests(nullptr);
  EXPECT_EQ(gReadsReached, 0);
}

TEST(ListedNameOpenTest, TheFileViewsCloseACharacterDeviceUnread) {
  for (const std::wstring path :
       {L"NUL", L"nul.txt", L"\\\\.\\NUL", L"\\\\?\\GLOBALROOT\\Device\\Null"}) {
    SCOPED_TRACE(::testing::PrintToString(path));
    for (const bool toRead : {false, true}) {
      MappedFile file;
      EXPECT_FALSE(toRead ? file.OpenToRead(path, int64_t{4}) : file.Open(path));
      EXPECT_TRUE(file.NotAFile());
      uint8_t byte = 0;
      EXPECT_EQ(file.ReadStart(&byte, 1), -1);  // nothing is left open
      EXPECT_FALSE(file.Map());
    }
  }
}

TEST(ListedNameOpenTest, DiskFilesStillOpenAndAMissingFileIsNotANonFile) {
  const fs::path dir = fs::temp_directory_path() / (L"korvane-listed-" + UniqueSuffix());
  fs::create_directories(dir);
  { std::ofstream(dir / "plain.bin", std::ios::binary) << "abc"; }
  MappedFile file;
  EXPECT_TRUE(file.Open((dir / "plain.bin").wstring()));
  EXPECT_FALSE(file.NotAFile());
  EXPECT_EQ(file.Size(), 3);
  EXPECT_TRUE(file.OpenToRead((dir / "plain.bin").wstring(), std::nullopt));
  EXPECT_FALSE(file.NotAFile());
  uint8_t bytes[4] = {};
  EXPECT_EQ(file.ReadStart(bytes, sizeof bytes), 3);
  EXPECT_FALSE(file.Open((dir / "missing.bin").wstring()));
  EXPECT_FALSE(file.NotAFile());
  EXPECT_FALSE(file.Open(dir.wstring()));  // a folder does not open at all
  EXPECT_FALSE(file.NotAFile());
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

// The system's own answers: a name that RtlIsDosDeviceName_U takes for a
// device, or that GetFullPathNameW turns into a device path, is never one
// the policy lets through. The names near devices are there to show that the
// oracle is asked about both kinds.
TEST(ListedNameOpenTest, EveryNameTheSystemTakesForADeviceIsRefused) {
  using IsDosDeviceName = ULONG(WINAPI*)(const wchar_t*);
  const auto isDevice = reinterpret_cast<IsDosDeviceName>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "RtlIsDosDeviceName_U")));
  ASSERT_NE(isDevice, nullptr);
  const std::vector<std::wstring> bases = {
      L"CON",    L"con",       L"Nul",       L"aux",       L"PRN",  L"COM1", L"com9",   L"LPT1",
      L"lpt9",   L"COM0",      L"LPT0",      L"COM10",     L"NULL", L"CONX", L"CONIN$", L"CONOUT$",
      L"conin$", L"COM\u00B9", L"LPT\u00B3", L"COM\u2074", L" CON", L"xnul"};
  const std::vector<std::wstring> before = {L"", L"sub\\", L"sub/", L"C:", L"C:\\d\\", L"\\"};
  const std::vector<std::wstring> after = {L"",   L".",   L" ",       L".txt", L" .txt",
                                           L"..", L". .", L".tar.gz", L":",    L"::$DATA",
                                           L"\\", L"\\.", L"\\x\\..", L"\\x",  L" \\x"};
  int devices = 0, others = 0;
  for (const std::wstring& b : before) {
    for (const std::wstring& base : bases) {
      for (const std::wstring& a : after) {
        const std::wstring name = b + base + a;
        wchar_t full[MAX_PATH] = {};
        const DWORD length = ::GetFullPathNameW(name.c_str(), MAX_PATH, full, nullptr);
        const bool systemDevice =
            isDevice(name.c_str()) != 0 ||
            (length > 0 && length < MAX_PATH && std::wstring_view(full).starts_with(L"\\\\.\\"));
        (systemDevice ? devices : others)++;
        if (systemDevice) {
          EXPECT_NE(JudgeListedName(name), TNotChecked::None) << ::testing::PrintToString(name);
        }
      }
    }
  }
  EXPECT_GT(devices, 200);
  EXPECT_GT(others, 200);
}

TEST(ListedNameOpenTest, TheReasonsTextsAreTheLanguageTables) {
  const auto tableDefault = [](std::wstring_view key) -> std::wstring_view {
    for (const TLanguageEntry& entry : MessageTexts()) {
      if (entry.Key == key) return entry.Default;
    }
    return L"<missing>";
  };
  EXPECT_EQ(tableDefault(kNotCheckedText.Key), kNotCheckedText.Default);
  for (const TNotChecked reason :
       {TNotChecked::Network, TNotChecked::DevicePath, TNotChecked::DeviceName, TNotChecked::Stream,
        TNotChecked::OtherVolume, TNotChecked::NotAFile}) {
    const TNotCheckedText text = NotCheckedReasonText(reason);
    EXPECT_EQ(tableDefault(text.Key), text.Default) << static_cast<int>(reason);
  }
}

// The program's own lookup, as the Check window passes it, with a shipped
// translation in use.
TEST(ListedNameOpenTest, TheResultTextComesFromTheLanguageInUse) {
  EXPECT_EQ(NotCheckedResultText(TNotChecked::DeviceName, &SetLanguageVar),
            L"not checked: a device");
  LanguageFile = korvane::testing::ShippedFolder() + L"German.ini";
  EXPECT_EQ(NotCheckedResultText(TNotChecked::DeviceName, &SetLanguageVar),
            L"nicht gepr\u00FCft: ein Ger\u00E4t");
  EXPECT_EQ(NotCheckedResultText(TNotChecked::OtherVolume, &SetLanguageVar),
            L"nicht gepr\u00FCft: auf einem Netzwerk-, Wechsel- oder unbekannten Laufwerk");
  LanguageFile.clear();
}

}  // namespace
}  // namespace korvane
