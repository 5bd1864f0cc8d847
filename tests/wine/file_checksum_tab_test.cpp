// The File Checksum tab driven with real messages: Hash with each set of
// algorithms, the cases where nothing or only the size is shown, Browse, and
// the gauge's values as they are painted.
#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ops/WorkerThread.h"
#include "tests/wine/form_fixture.h"

namespace korvane::testing {
namespace {

using FileChecksumTabTest = MainWindowTest;

TEST_F(FileChecksumTabTest, HashShowsExactlyTheChosenDigests) {
  const std::wstring file = files_.Write(L"abc.txt", "abc");
  const AlgorithmSet sets[] = {
      {true, true, false, false, false},   // as the tab starts
      {false, false, false, false, true},  // only SHA-512
      {true, false, false, false, false}, {false, true, false, false, false},
      {false, false, true, false, false}, {false, false, false, true, false},
      {false, true, true, false, true},   {true, true, true, true, true},
  };
  Create();
  Tab().Edit1.SetText(file);
  for (const AlgorithmSet& set : sets) {
    Choose(set);
    SetDigestFields(L"old");
    Click(Tab().Button13);
    const auto digests = Digests();
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(digests[i], set[i] ? kAbcDigests[i] : L"") << "algorithm " << i;
    }
    EXPECT_EQ(Tab().Bar.Progress(), 100);
    EXPECT_EQ(Tab().edCalculateFileSize.Text(), L"3 bytes (3 bytes)");
    EXPECT_TRUE(Tab().Button13.Enabled());
    EXPECT_TRUE(Tab().Button1.Enabled());
    EXPECT_EQ(FilePath1, file);
  }
}

TEST_F(FileChecksumTabTest, NoAlgorithmGivesOnlyTheSize) {
  const std::wstring file = files_.Write(L"abc.txt", "abc");
  Create();
  Tab().Edit1.SetText(file);
  Click(Tab().Button13);  // MD5 and SHA-1: the gauge ends at 100
  ASSERT_EQ(Tab().Bar.Progress(), 100);
  Choose({});
  Click(Tab().Button13);
  for (const std::wstring& digest : Digests()) EXPECT_EQ(digest, L"");
  EXPECT_EQ(Tab().Bar.Progress(), 0);
  EXPECT_EQ(Tab().edCalculateFileSize.Text(), L"3 bytes (3 bytes)");
}

TEST_F(FileChecksumTabTest, EmptyFileShowsNoDigestsAndZeroBytes) {
  const std::wstring file = files_.Write(L"empty.txt", "");
  Create();
  Choose({true, true, true, true, true});
  Tab().Edit1.SetText(file);
  SetDigestFields(L"old");
  Click(Tab().Button13);
  for (const std::wstring& digest : Digests()) EXPECT_EQ(digest, L"");
  EXPECT_EQ(Tab().Bar.Progress(), 0);
  EXPECT_EQ(Tab().edCalculateFileSize.Text(), L"0 bytes (0 bytes)");
}

TEST_F(FileChecksumTabTest, NothingChangesForAFileDeletedAfterItWasChosen) {
  const std::wstring file = files_.Write(L"abc.txt", "abc");
  Create();
  Tab().Edit1.SetText(file);
  Click(Tab().Button13);
  ASSERT_EQ(Tab().edGenerateMD5FileChecksum.Text(), kAbcDigests[0]);
  ASSERT_TRUE(::DeleteFileW(file.c_str()));
  Click(Tab().Button13);
  EXPECT_EQ(Tab().edGenerateMD5FileChecksum.Text(), kAbcDigests[0]);
  EXPECT_EQ(Tab().edCalculateFileSize.Text(), L"3 bytes (3 bytes)");
  EXPECT_EQ(Tab().Bar.Progress(), 100);
}

TEST_F(FileChecksumTabTest, FileHeldOpenForWritingShowsItsRealSizeAndNoDigests) {
  const std::wstring file = files_.Write(L"busy.log", Pattern(35974));
  HANDLE writer = ::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  Create();
  Tab().Edit1.SetText(file);
  SetDigestFields(L"old");
  Click(Tab().Button13);
  ::CloseHandle(writer);
  for (const std::wstring& digest : Digests()) EXPECT_EQ(digest, L"");
  EXPECT_EQ(Tab().Bar.Progress(), 0);
  EXPECT_EQ(Tab().edCalculateFileSize.Text(), L"35.1 KB (35,974 bytes)");
}

TEST_F(FileChecksumTabTest, SizeTextIsThatOfTheRunsOwnFile) {
  const std::wstring big = files_.Write(L"big.bin", Pattern(4 * 1048576));
  const std::wstring other = files_.Write(L"other.bin", "abc");
  TForm1& form = Create();
  Tab().Edit1.SetText(big);
  // Another tab takes FilePath1 for its own file while the run goes on.
  ui::Timer otherTab(form, 1, true);
  otherTab.OnTimer = [&] {
    otherTab.SetEnabled(false);
    FilePath1 = other;
  };
  Click(Tab().Button13);
  ASSERT_EQ(FilePath1, other);
  EXPECT_EQ(Tab().edCalculateFileSize.Text(), L"4.00 MB (4,194,304 bytes)");
  EXPECT_EQ(Tab().edGenerateMD5FileChecksum.Text().size(), 32u);
}

TEST_F(FileChecksumTabTest, WorkerThatCannotStartLeavesTheFieldsEmpty) {
  const std::wstring file = files_.Write(L"abc.txt", "abc");
  Create();
  Tab().Edit1.SetText(file);
  Click(Tab().Button13);
  ASSERT_EQ(Digests()[0], kAbcDigests[0]);
  int attempts = 0;
  ReplaceThreadCreator([&](LPTHREAD_START_ROUTINE, void*) {
    ++attempts;
    return HANDLE{nullptr};
  });
  Click(Tab().Button13);
  ReplaceThreadCreator({});
  EXPECT_EQ(attempts, 1);
  for (const std::wstring& digest : Digests()) EXPECT_EQ(digest, L"");
  EXPECT_EQ(Tab().edCalculateFileSize.Text(), L"");
  EXPECT_TRUE(Tab().Button13.Enabled());
  EXPECT_TRUE(Tab().Button1.Enabled());
  // The next run starts as usual.
  Click(Tab().Button13);
  EXPECT_EQ(Digests()[0], kAbcDigests[0]);
}

TEST_F(FileChecksumTabTest, BrowseTakesTheChosenPathWithoutHashing) {
  const std::wstring first = files_.Write(L"first.txt", "abc");
  const std::wstring chosen = files_.Write(L"chosen.txt", "abd");
  std::vector<std::wstring> titles;
  ReplaceSelectFileDialog([&](std::wstring& path, const std::wstring& title) {
    titles.push_back(title);
    path = chosen;
    return true;
  });
  Create();
  Tab().Edit1.SetText(first);
  Click(Tab().Button13);
  ASSERT_EQ(Tab().Bar.Progress(), 100);
  Click(Tab().Button1);
  EXPECT_EQ(titles, std::vector<std::wstring>{L"Select file..."});
  EXPECT_EQ(Tab().Edit1.Text(), chosen);
  EXPECT_EQ(FilePath1, chosen);
  for (const std::wstring& digest : Digests()) EXPECT_EQ(digest, L"");
  EXPECT_EQ(Tab().edCalculateFileSize.Text(), L"");
  EXPECT_EQ(Tab().Bar.Progress(), 100);  // the gauge keeps its value
}

TEST_F(FileChecksumTabTest, BrowseCancelledKeepsTheFieldAndHashStillWorks) {
  const std::wstring file = files_.Write(L"abc.txt", "abc");
  ReplaceSelectFileDialog([](std::wstring&, const std::wstring&) { return false; });
  Create();
  Tab().Edit1.SetText(file);
  FilePath1 = file;
  Click(Tab().Button1);
  EXPECT_EQ(FilePath1, L"");
  EXPECT_EQ(Tab().Edit1.Text(), file);
  Click(Tab().Button13);
  EXPECT_EQ(Tab().edGenerateMD5FileChecksum.Text(), kAbcDigests[0]);
}

TEST_F(FileChecksumTabTest, BrowseToAFolderThenHashDoesNothing) {
  const std::wstring folder = files_.MakeFolder(L"folder");
  ReplaceSelectFileDialog([&](std::wstring& path, const std::wstring&) {
    path = folder;
    return true;
  });
  Create();
  Click(Tab().Button1);
  EXPECT_EQ(Tab().Edit1.Text(), folder);
  Tab().edCalculateFileSize.SetText(L"kept");
  Click(Tab().Button13);
  EXPECT_EQ(Tab().edCalculateFileSize.Text(), L"kept");
  EXPECT_EQ(Tab().Bar.Progress(), 0);
}

// Records the gauge's value each time it paints.
LRESULT CALLBACK RecordPaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR data) {
  if (message == WM_PAINT) {
    auto* gauge = static_cast<ui::Gauge*>(reinterpret_cast<ui::Window*>(data));
    reinterpret_cast<std::vector<int>*>(::GetPropW(window, L"test.paints"))
        ->push_back(gauge->Progress());
  }
  return ::DefSubclassProc(window, message, wParam, lParam);
}

std::vector<int> Distinct(const std::vector<int>& values) {
  std::vector<int> out;
  for (int v : values) {
    if (out.empty() || out.back() != v) out.push_back(v);
  }
  return out;
}

TEST_F(FileChecksumTabTest, GaugePaintsEachReportedValue) {
  struct Case {
    size_t Size;
    std::vector<int> Values;
  } cases[] = {
      // Two views, the second of one byte: 99.9999... shows as 100 at once.
      {1048577, {0, 100}},
      {2 * 1048576, {0, 50, 100}},
  };
  for (const Case& c : cases) {
    const std::wstring file = files_.Write(L"sized.bin", Pattern(c.Size));
    TForm1& form = Create();
    form.Show();
    Tab().Bar.SetProgress(77);
    Tab().Edit1.SetText(file);
    ui::Application::ProcessMessages();  // the first paint of the shown window
    std::vector<int> paints;
    HWND bar = Tab().Bar.Handle();
    ::SetPropW(bar, L"test.paints", &paints);
    ASSERT_TRUE(::SetWindowSubclass(
        bar, &RecordPaint, 1, reinterpret_cast<DWORD_PTR>(static_cast<ui::Window*>(&Tab().Bar))));
    Click(Tab().Button13);
    ::RemoveWindowSubclass(bar, &RecordPaint, 1);
    ::RemovePropW(bar, L"test.paints");
    EXPECT_EQ(Distinct(paints), c.Values) << c.Size;
    // 0, one report per view, the report after the loop and the closing 100:
    // each is painted as it comes.
    EXPECT_GE(paints.size(), 5u) << c.Size;
    EXPECT_EQ(Tab().Bar.Progress(), 100);
  }
}

}  // namespace
}  // namespace korvane::testing
