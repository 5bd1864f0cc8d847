// The folder scan's body on real folders: enumeration order and attribute
// rules, the entry filter, the template with real digests, long paths, names
// outside the ANSI code page, settings changed and stop requested mid-scan.
#include <gtest/gtest.h>
#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "hash/FileDigest.h"
#include "ops/FolderScan.h"
#include "tests/wine/scan_test_support.h"
#include "tests/wine/truncate_from_linux.h"
#include "win32/Handles.h"

namespace korvane {
namespace {

using testing::TempFolder;

const std::wstring kAbcMD5 = L"900150983CD24FB0D6963F7D28E17F72";
const std::wstring kAbcSHA1 = L"A9993E364706816ABA3E25717850C26C9CD0D89D";
const std::wstring kXyzMD5 = L"D16FB36F0911F878998C136191AF705E";
const std::wstring kAbcSHA512 =
    L"DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A2192992A274FC1A836BA3C23A3FE"
    L"EBBD454D4423643CE80E2A9AC94FA54CA49F";

TScanSettings WithTemplate(std::wstring tmpl) {
  TScanSettings s;
  s.Template = std::move(tmpl);
  return s;
}

struct Scan {
  std::vector<std::wstring> Lines;
  uint64_t Count = 0;
};

Scan RunScan(const std::wstring& folder, const std::wstring& mask, bool recursive,
             const TScanSettings& settings) {
  const TScanSettingsSnapshot snapshot(settings);
  const std::atomic<bool> stop = false;
  Scan scan;
  const TFolderScanContext context{snapshot, stop,
                                   [&](std::wstring line) { scan.Lines.push_back(line); }};
  scan.Count = ScanFolderFiles(folder, mask, recursive, context);
  EXPECT_EQ(scan.Count, scan.Lines.size());
  return scan;
}

std::vector<std::wstring> Sorted(std::vector<std::wstring> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

TEST(FolderScanTest, PathEndsInOneBackslashWithOrWithoutOneTyped) {
  const TempFolder dir;
  ASSERT_TRUE(dir.MakeFile(L"a.txt", "abc"));
  const std::wstring expected = dir.Path() + L"\\|a.txt|3|" + kAbcMD5 + L"|" + kAbcSHA1;
  const TScanSettings defaults;
  EXPECT_EQ(RunScan(dir.Path(), L"*.txt", false, defaults).Lines,
            std::vector<std::wstring>{expected});
  EXPECT_EQ(RunScan(dir.Path() + L"\\", L"*.txt", false, defaults).Lines,
            std::vector<std::wstring>{expected});
}

TEST(FolderScanTest, MaskDecidesWhichFilesAreListed) {
  const TempFolder dir;
  ASSERT_TRUE(dir.MakeFile(L"one.txt", "abc"));
  ASSERT_TRUE(dir.MakeFile(L"two.txt", "xyz"));
  ASSERT_TRUE(dir.MakeFile(L"three.TXT", ""));
  ASSERT_TRUE(dir.MakeFile(L"other.bin", "abc"));
  ASSERT_TRUE(dir.MakeFolder(L"folder.txt"));
  const TScanSettings s = WithTemplate(L"%FILENAME%=%MD5%");
  EXPECT_EQ(
      Sorted(RunScan(dir.Path(), L"*.txt", false, s).Lines),
      (std::vector<std::wstring>{L"one.txt=" + kAbcMD5, L"three.TXT=", L"two.txt=" + kXyzMD5}));
  EXPECT_TRUE(RunScan(dir.Path(), L"*.pdf", false, s).Lines.empty());
  EXPECT_TRUE(RunScan(dir.Path(), L"", false, s).Lines.empty());
  // Several patterns are one literal pattern.
  EXPECT_TRUE(RunScan(dir.Path(), L"*.txt;*.bin", false, s).Lines.empty());
}

TEST(FolderScanTest, OwnFilesFirstThenSubfoldersDepthFirst) {
  const TempFolder dir;
  ASSERT_TRUE(dir.MakeFile(L"r.txt", "abc"));
  ASSERT_TRUE(dir.MakeFolder(L"a"));
  ASSERT_TRUE(dir.MakeFolder(L"a\\b"));
  ASSERT_TRUE(dir.MakeFolder(L"c"));
  ASSERT_TRUE(dir.MakeFile(L"a\\x.txt", "abc"));
  ASSERT_TRUE(dir.MakeFile(L"a\\b\\b.txt", "abc"));
  ASSERT_TRUE(dir.MakeFile(L"c\\x.txt", "xyz"));
  const TScanSettings s = WithTemplate(L"%PATH%%FILENAME% %MD5%");
  const std::wstring root = dir.Path() + L"\\";
  const std::wstring r = root + L"r.txt " + kAbcMD5;
  const std::wstring ax = root + L"a\\x.txt " + kAbcMD5;
  const std::wstring abb = root + L"a\\b\\b.txt " + kAbcMD5;
  const std::wstring cx = root + L"c\\x.txt " + kXyzMD5;
  const Scan scan = RunScan(dir.Path(), L"*.txt", true, s);
  // The sub-folders come in the file system's order, each whole before the next.
  const std::vector<std::wstring> aFirst = {r, ax, abb, cx};
  const std::vector<std::wstring> cFirst = {r, cx, ax, abb};
  EXPECT_TRUE(scan.Lines == aFirst || scan.Lines == cFirst) << ::testing::PrintToString(scan.Lines);
  EXPECT_EQ(RunScan(dir.Path(), L"*.txt", false, s).Lines, std::vector<std::wstring>{r});
}

TEST(FolderScanTest, HiddenAndSystemFoldersAreNeverEntered) {
  const TempFolder dir;
  ASSERT_TRUE(dir.MakeFolder(L"top", FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(dir.MakeFile(L"top\\t.txt", "abc"));
  ASSERT_TRUE(dir.MakeFolder(L"top\\hidden", FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(dir.MakeFile(L"top\\hidden\\h.txt", "abc"));
  ASSERT_TRUE(dir.MakeFolder(L"top\\system", FILE_ATTRIBUTE_SYSTEM));
  ASSERT_TRUE(dir.MakeFile(L"top\\system\\s.txt", "abc"));
  ASSERT_TRUE(dir.MakeFolder(L"top\\.dot"));
  ASSERT_TRUE(dir.MakeFile(L"top\\.dot\\d.txt", "abc"));
  ASSERT_TRUE(dir.MakeFolder(L"top\\plain"));
  ASSERT_TRUE(dir.MakeFile(L"top\\plain\\p.txt", "abc"));
  // The folder first named is scanned although it is hidden.
  EXPECT_EQ(Sorted(RunScan(dir / L"top", L"*.txt", true, WithTemplate(L"%FILENAME%")).Lines),
            (std::vector<std::wstring>{L"p.txt", L"t.txt"}));
}

// Files marked hidden or system the ordinary way carry the archive bit too;
// each filter skips the files that have its bit, folders aside.
TEST(FolderScanTest, HiddenAndSystemFilesAreSkippedWithTheArchiveBitSet) {
  const TempFolder dir;
  ASSERT_TRUE(dir.MakeFile(L"h.txt", "abc", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  ASSERT_TRUE(dir.MakeFile(L"s.txt", "abc", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE));
  ASSERT_TRUE(dir.MakeFile(L"hs.txt", "abc",
                           FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE));
  ASSERT_TRUE(dir.MakeFile(L"plain.txt", "abc"));
  // The values the listing gives are those a user meets, not the bit alone.
  EXPECT_EQ(::GetFileAttributesW((dir / L"h.txt").c_str()), 0x22u);
  EXPECT_EQ(::GetFileAttributesW((dir / L"s.txt").c_str()), 0x24u);
  EXPECT_EQ(::GetFileAttributesW((dir / L"hs.txt").c_str()), 0x26u);
  EXPECT_EQ(::GetFileAttributesW((dir / L"plain.txt").c_str()), 0x20u);
  const struct {
    bool SkipHidden, SkipSystem;
    std::vector<std::wstring> Expected;
  } cases[] = {
      {false, false, {L"h.txt", L"hs.txt", L"plain.txt", L"s.txt"}},
      {true, false, {L"plain.txt", L"s.txt"}},
      {false, true, {L"h.txt", L"plain.txt"}},
      {true, true, {L"plain.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "hidden " << c.SkipHidden << ", system " << c.SkipSystem);
    TScanSettings s = WithTemplate(L"%FILENAME%");
    s.Filters.SkipHidden = c.SkipHidden;
    s.Filters.SkipSystem = c.SkipSystem;
    EXPECT_EQ(Sorted(RunScan(dir.Path(), L"*.txt", false, s).Lines), c.Expected);
  }
}

std::wstring gCutUnderRead;  // the file the read seam cuts to one byte
bool gCut = false;

void CutBeforeRead() {
  if (!gCutUnderRead.empty()) gCut = testing::TruncateFromLinux(gCutUnderRead, 1);
}

// Whether small files are read or mapped, the same lines: an empty file, one
// held open for writing elsewhere and one held without sharing give the
// directory entry's size and no digests; one cut short between its open and
// its read (a view cut under the mapping, before) gives the size taken at the
// open and no digests.
TEST(FolderScanTest, EmptyUnreadableAndCutFilesGetEmptyDigestsAndTheirSize) {
  const TScanSettings s = WithTemplate(L"%FILENAME%|%SIZE%|%MD5%|%SHA1%|%SHA512%");
  for (const FileReadWay way : {FileReadWay::Mapped, FileReadWay::Chosen}) {
    SCOPED_TRACE(way == FileReadWay::Mapped ? "mapped" : "read");
    ForceFileReadWayForTests(way);
    const TempFolder dir;
    ASSERT_TRUE(dir.MakeFile(L"empty.txt", ""));
    ASSERT_TRUE(dir.MakeFile(L"held.txt", "abcd"));
    ASSERT_TRUE(dir.MakeFile(L"locked.txt", "abcde"));
    ASSERT_TRUE(dir.MakeFile(L"abc.txt", "abc"));
    // Held open for writing elsewhere, or without sharing: the digest
    // routine cannot open it, so the size is the directory entry's.
    const UniqueFileHandle writer(::CreateFileW((dir / L"held.txt").c_str(), GENERIC_WRITE,
                                                FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
    const UniqueFileHandle locker(::CreateFileW((dir / L"locked.txt").c_str(), GENERIC_READ, 0,
                                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                                nullptr));
    ASSERT_TRUE(writer && locker);
    EXPECT_EQ(
        Sorted(RunScan(dir.Path(), L"*.txt", false, s).Lines),
        (std::vector<std::wstring>{L"abc.txt|3|" + kAbcMD5 + L"|" + kAbcSHA1 + L"|" + kAbcSHA512,
                                   L"empty.txt|0|||", L"held.txt|4|||", L"locked.txt|5|||"}));
  }
  ForceFileReadWayForTests(FileReadWay::Chosen);

  // Cut from the Linux side (Wine only) after the open.
  const TempFolder dir;
  ASSERT_TRUE(dir.MakeFile(L"cut.txt", std::string(3000, 'c')));
  gCutUnderRead = dir / L"cut.txt";
  gCut = false;
  SetBeforeReadForTests(&CutBeforeRead);
  const std::vector<std::wstring> read = RunScan(dir.Path(), L"*.txt", false, s).Lines;
  SetBeforeReadForTests(nullptr);
  gCutUnderRead.clear();
  if (!gCut) GTEST_SKIP() << "not under Wine";
  EXPECT_EQ(read, std::vector<std::wstring>{L"cut.txt|3000|||"});
}

TEST(FolderScanTest, SkipsByTheFiltersInTheirOrder) {
  const TempFolder dir;
  ASSERT_TRUE(dir.MakeFile(L"empty.txt", ""));
  ASSERT_TRUE(dir.MakeFile(L"small.txt", std::string(1048576, 'x')));
  ASSERT_TRUE(dir.MakeFile(L"big.txt", std::string(1048577, 'x')));
  TScanSettings s = WithTemplate(L"%FILENAME% %SIZE%");
  s.Filters.SkipEmpty = true;
  s.Filters.SkipBigger = true;
  s.Filters.LimitMB = 1;
  EXPECT_EQ(RunScan(dir.Path(), L"*.txt", false, s).Lines,
            std::vector<std::wstring>{L"small.txt 1048576"});
}

TEST(FolderScanTest, ValidPEOnlyKeepsImagesAndFilesBeginningWithMZ) {
  const TempFolder dir;
  wchar_t self[MAX_PATH] = {};
  ASSERT_NE(::GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
  ASSERT_TRUE(::CopyFileW(self, (dir / L"real.exe").c_str(), FALSE));
  ASSERT_TRUE(dir.MakeFile(L"mz.txt", "MZ is where this text begins"));
  ASSERT_TRUE(dir.MakeFile(L"x.exe", ""));
  ASSERT_TRUE(dir.MakeFile(L"m.txt", "M"));
  ASSERT_TRUE(dir.MakeFile(L"plain.txt", "abc"));
  TScanSettings s = WithTemplate(L"%FILENAME%");
  s.Filters.ValidPEOnly = true;
  EXPECT_EQ(Sorted(RunScan(dir.Path(), L"*.*", false, s).Lines),
            (std::vector<std::wstring>{L"mz.txt", L"real.exe"}));
  s.Filters.ValidPEOnly = false;
  EXPECT_EQ(RunScan(dir.Path(), L"*.*", false, s).Lines.size(), 5u);
}

TEST(FolderScanTest, SameNamesInTwoSubfoldersDifferInTheirPath) {
  const TempFolder dir;
  ASSERT_TRUE(dir.MakeFolder(L"one"));
  ASSERT_TRUE(dir.MakeFolder(L"two"));
  ASSERT_TRUE(dir.MakeFile(L"one\\same.txt", "abc"));
  ASSERT_TRUE(dir.MakeFile(L"two\\same.txt", "abc"));
  const std::wstring root = dir.Path() + L"\\";
  EXPECT_EQ(
      Sorted(RunScan(dir.Path(), L"same.txt", true, WithTemplate(L"%PATH%|%FILENAME%")).Lines),
      (std::vector<std::wstring>{root + L"one\\|same.txt", root + L"two\\|same.txt"}));
}

TEST(FolderScanTest, GoesIntoFoldersDeeperThan260Characters) {
  const TempFolder dir;
  std::wstring relative;
  for (int level = 0; level < 6; ++level) {
    relative += (level == 0 ? L"" : L"\\") + std::wstring(50, static_cast<wchar_t>(L'a' + level));
    ASSERT_TRUE(dir.MakeFolder(relative)) << level;
  }
  ASSERT_TRUE(dir.MakeFile(relative + L"\\deep.txt", "abc"));
  const std::wstring shown = dir / relative + L"\\";
  ASSERT_GT(shown.size(), 300u);
  const Scan scan = RunScan(dir.Path(), L"*.txt", true, WithTemplate(L"%PATH%|%FILENAME%|%MD5%"));
  EXPECT_EQ(scan.Lines, std::vector<std::wstring>{shown + L"|deep.txt|" + kAbcMD5});
  // Named directly, too.
  EXPECT_EQ(RunScan(dir / relative, L"*.txt", false, WithTemplate(L"%PATH%|%SIZE%")).Lines,
            std::vector<std::wstring>{shown + L"|3"});
}

TEST(FolderScanTest, NamesOutsideTheCodePageStayAsTheyAre) {
  const TempFolder dir;
  const std::wstring name = L"\x65E5\x672C \x0100 \xD83D\xDE00.txt";
  ASSERT_TRUE(dir.MakeFolder(L"\x0416"));
  ASSERT_TRUE(dir.MakeFile(L"\x0416\\" + name, "abc"));
  EXPECT_EQ(RunScan(dir.Path(), L"*.txt", true, WithTemplate(L"%PATH%%FILENAME%|%MD5%")).Lines,
            std::vector<std::wstring>{dir.Path() + L"\\\x0416\\" + name + L"|" + kAbcMD5});
}

TEST(FolderScanTest, EachFileIsJudgedByTheSettingsPublishedBeforeIt) {
  const TempFolder dir;
  ASSERT_TRUE(dir.MakeFolder(L"a"));
  ASSERT_TRUE(dir.MakeFolder(L"a\\b"));
  ASSERT_TRUE(dir.MakeFile(L"a\\1.txt", "abc"));
  ASSERT_TRUE(dir.MakeFile(L"a\\b\\2.txt", "abc"));
  TScanSettingsSnapshot snapshot(WithTemplate(L"%FILENAME%"));
  const std::atomic<bool> stop = false;
  std::vector<std::wstring> lines;
  const TFolderScanContext context{snapshot, stop, [&](std::wstring line) {
                                     lines.push_back(line);
                                     snapshot.Publish(WithTemplate(L"%SHA1%"));
                                   }};
  EXPECT_EQ(ScanFolderFiles(dir / L"a", L"*.txt", true, context), 2u);
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"1.txt", kAbcSHA1}));
}

// A tree holding a.txt-like files and two linked folders: a\up leads back to
// the top, a\side to the sibling c. Made by the test set-up on the Unix side
// (named by KORVANE_LINK_TREE), or here where the system lets links be made.
std::wstring LinkTree(const TempFolder& dir) {
  wchar_t unixPath[4096] = {};
  if (::GetEnvironmentVariableW(L"KORVANE_LINK_TREE", unixPath, 4096) > 0) {
    std::wstring path = L"Z:" + std::wstring(unixPath);  // Wine maps the Unix root to Z:
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
  }
  if (!dir.MakeFolder(L"a") || !dir.MakeFolder(L"c") || !dir.MakeFile(L"r.txt", "abc") ||
      !dir.MakeFile(L"a\\x.txt", "abc") || !dir.MakeFile(L"c\\y.txt", "xyz")) {
    return L"";
  }
  ::CreateSymbolicLinkW((dir / L"a\\up").c_str(), dir.Path().c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY);
  ::CreateSymbolicLinkW((dir / L"a\\side").c_str(), (dir / L"c").c_str(),
                        SYMBOLIC_LINK_FLAG_DIRECTORY);
  return dir.Path();
}

TEST(FolderScanTest, LinkedFoldersAreFollowedUnlessTheyLeadBackUp) {
  const TempFolder dir;
  const std::wstring tree = LinkTree(dir);
  ASSERT_FALSE(tree.empty());
  const DWORD up = ::GetFileAttributesW((tree + L"\\a\\up").c_str());
  if (up == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "folder links cannot be made here";
  ASSERT_EQ(up & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT),
            DWORD{FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT});
  const Scan scan = RunScan(tree, L"*.txt", true, WithTemplate(L"%PATH%%FILENAME% %MD5%"));
  const std::wstring root = tree + L"\\";
  ASSERT_FALSE(scan.Lines.empty());
  EXPECT_EQ(scan.Lines[0], root + L"r.txt " + kAbcMD5);
  EXPECT_EQ(
      Sorted(scan.Lines),
      (std::vector<std::wstring>{root + L"a\\side\\y.txt " + kXyzMD5, root + L"a\\x.txt " + kAbcMD5,
                                 root + L"c\\y.txt " + kXyzMD5, root + L"r.txt " + kAbcMD5}));
}

// Reads nothing: the line then shows the directory entry's size.
TDigestResult NoDigests(const TDigestRequest&, const std::atomic<bool>&, const TDigestLoan&) {
  return {};
}

// Sizes beyond 4 GiB come whole from the listing (sparse files, not read).
TEST(FolderScanTest, SizeLimitsWorkBeyondFourGiB) {
  const TempFolder dir;
  for (const auto& [name, size] :
       {std::pair{L"four.bin", 4294967296LL}, std::pair{L"four-and-one.bin", 4294967297LL}}) {
    const UniqueFileHandle out(::CreateFileW((dir / name).c_str(), GENERIC_WRITE, 0, nullptr,
                                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(out);
    DWORD ignored = 0;
    ::DeviceIoControl(out.get(), FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = size;
    ASSERT_TRUE(::SetFilePointerEx(out.get(), end, nullptr, FILE_BEGIN));
    ASSERT_TRUE(::SetEndOfFile(out.get()));
  }
  TScanSettings settings = WithTemplate(L"%FILENAME% %SIZE%");
  settings.Filters.SkipBigger = true;
  settings.Filters.LimitMB = 4096;
  const TScanSettingsSnapshot snapshot(settings);
  const std::atomic<bool> stop = false;
  std::vector<std::wstring> lines;
  const TFolderScanContext context{snapshot, stop,
                                   [&](std::wstring line) { lines.push_back(line); }, &NoDigests};
  EXPECT_EQ(ScanFolderFiles(dir.Path(), L"*.bin", false, context), 1u);
  EXPECT_EQ(lines, std::vector<std::wstring>{L"four.bin 4294967296"});
}

std::atomic<bool> gStop = false;
std::atomic<int> gDigests = 0;

// Stops the scan while the second file is being digested.
TDigestResult StopDuringSecondFile(const TDigestRequest& request, const std::atomic<bool>& stop,
                                   const TDigestLoan& loan) {
  if (++gDigests == 2) gStop = true;
  return DigestRequested(request, stop, loan);
}

TEST(FolderScanTest, StopEndsTheScanAndTheFileUnderWayGetsNoLine) {
  const TempFolder dir;
  for (const wchar_t* name : {L"1.txt", L"2.txt", L"3.txt"}) ASSERT_TRUE(dir.MakeFile(name, "abc"));
  ASSERT_TRUE(dir.MakeFolder(L"sub"));
  ASSERT_TRUE(dir.MakeFile(L"sub\\4.txt", "abc"));
  const TScanSettingsSnapshot snapshot(WithTemplate(L"%FILENAME%"));
  gStop = false;
  gDigests = 0;
  std::vector<std::wstring> lines;
  const TFolderScanContext context{
      snapshot, gStop, [&](std::wstring line) { lines.push_back(line); }, &StopDuringSecondFile};
  EXPECT_EQ(ScanFolderFiles(dir.Path(), L"*.txt", true, context), 1u);
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(gDigests, 2);

  // Stopped before it starts: nothing at all.
  gDigests = 0;
  lines.clear();
  EXPECT_EQ(ScanFolderFiles(dir.Path(), L"*.txt", true, context), 0u);
  EXPECT_EQ(gDigests, 0);
  EXPECT_TRUE(lines.empty());
}

std::atomic<int> gBegun = 0;
std::atomic<int> gFinished = 0;
std::atomic<int> gWritten = 0;
std::atomic<int> gMostAhead = 0;
std::atomic<bool> gFirstSawOthersDone = false;
HANDLE gOthersDone = nullptr;
std::wstring gFirst;  // the first file listed, with its backslash
constexpr unsigned kHelpers = 4;

bool EndsWith(const std::wstring& text, const std::wstring& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The real digests, but those of the first file end only once the other
// files in flight have all been digested; notes how many files were begun
// and had no line yet.
TDigestResult FirstEndsLast(const TDigestRequest& request, const std::atomic<bool>& stop,
                            const TDigestLoan& loan) {
  const int ahead = ++gBegun - gWritten;
  int most = gMostAhead;
  while (ahead > most && !gMostAhead.compare_exchange_weak(most, ahead)) {
  }
  const bool first = EndsWith(request.Path, gFirst);
  if (first) {
    gFirstSawOthersDone = ::WaitForSingleObject(gOthersDone, 30000) == WAIT_OBJECT_0;
  }
  TDigestResult result = DigestRequested(request, stop, loan);
  if (!first && ++gFinished == static_cast<int>(kHelpers) - 1) ::SetEvent(gOthersDone);
  return result;
}

TEST(FolderScanTest, HelpersDigestAheadAndTheLinesKeepTheListingsOrder) {
  const TempFolder dir;
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(dir.MakeFile(std::to_wstring(i) + L".txt", std::string(i * 5000 + 1, 'a' + i)));
  }
  const TScanSettings settings = WithTemplate(L"%FILENAME%|%SIZE%|%MD5%|%SHA1%");
  const Scan serial = RunScan(dir.Path(), L"*.txt", false, settings);
  std::vector<std::wstring> listed;
  WIN32_FIND_DATAW entry;
  {
    const UniqueFind search(::FindFirstFileW((dir / L"*.txt").c_str(), &entry));
    ASSERT_TRUE(search);
    do {
      listed.push_back(entry.cFileName);
    } while (::FindNextFileW(search.get(), &entry));
  }
  ASSERT_EQ(serial.Lines.size(), listed.size());
  for (size_t i = 0; i < listed.size(); ++i) {
    EXPECT_TRUE(serial.Lines[i].starts_with(listed[i] + L"|")) << i;
  }

  const UniqueHandle othersDone(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  gOthersDone = othersDone.get();
  gFirst = L"\\" + listed[0];
  const TScanSettingsSnapshot snapshot(settings);
  const std::atomic<bool> stop = false;
  std::vector<std::wstring> lines;
  const TFolderScanContext context{snapshot, stop,
                                   [&](std::wstring line) {
                                     lines.push_back(std::move(line));
                                     ++gWritten;
                                   },
                                   &FirstEndsLast, kHelpers};
  EXPECT_EQ(ScanFolderFiles(dir.Path(), L"*.txt", false, context), listed.size());
  gOthersDone = nullptr;
  EXPECT_TRUE(gFirstSawOthersDone);
  EXPECT_EQ(lines, serial.Lines);
  // At least as many files as helpers were begun ahead of their lines, and
  // never more than the twice as many that may be in flight.
  EXPECT_GE(gMostAhead, static_cast<int>(kHelpers));
  EXPECT_LE(gMostAhead, static_cast<int>(2 * kHelpers));
}

// Raised by the digester for one file.
struct DigestFailure {};

TDigestResult FailsOnSecondCall(const TDigestRequest& request, const std::atomic<bool>& stop,
                                const TDigestLoan& loan) {
  if (++gDigests == 2) throw DigestFailure{};
  return DigestRequested(request, stop, loan);
}

TEST(FolderScanTest, WhatAHelpersDigesterRaisesReachesTheCaller) {
  const TempFolder dir;
  for (const wchar_t* name : {L"1.txt", L"2.txt", L"3.txt", L"4.txt"}) {
    ASSERT_TRUE(dir.MakeFile(name, "abc"));
  }
  const TScanSettingsSnapshot snapshot(WithTemplate(L"%FILENAME%"));
  const std::atomic<bool> stop = false;
  gDigests = 0;
  std::vector<std::wstring> lines;
  const TFolderScanContext context{
      snapshot, stop, [&](std::wstring line) { lines.push_back(line); }, &FailsOnSecondCall, 3};
  EXPECT_THROW(ScanFolderFiles(dir.Path(), L"*.txt", false, context), DigestFailure);
}

}  // namespace
}  // namespace korvane
