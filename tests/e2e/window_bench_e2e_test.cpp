// The benchmarks' drives of the real Korvane.exe (korvane-probe check and
// scan) on a few files: each opens what it needs, ends when the window's
// summary is final, and reports what the window showed. No time is judged
// here: only that the figures come from a finished run.
#include <gtest/gtest.h>

#include <cwctype>
#include <string>

#include "tests/e2e/KorvaneProcess.h"
#include "tests/e2e/WindowBench.h"
#include "tests/e2e/WindowProbe.h"
#include "tests/e2e/WindowWatch.h"

namespace {

using e2e::KorvaneProcess;
using e2e::ScratchFolder;

using BenchProbeE2E = e2e::FirstStart;

// The value of "name: value" in a report, or "<none>".
std::wstring Field(const std::wstring& report, const std::wstring& name) {
  const std::wstring key = L"\n" + name + L": ";
  const size_t at = (L"\n" + report).find(key);
  if (at == std::wstring::npos) return L"<none>";
  const size_t start = at + key.size() - 1;
  return report.substr(start, report.find(L'\n', start) - start);
}

std::wstring Lower(std::wstring text) {
  for (auto& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

std::vector<unsigned char> Ascii(const std::wstring& text) {
  return std::vector<unsigned char>(text.begin(), text.end());
}

// A number of milliseconds that a finished run reports ("-" is none).
bool IsTime(const std::wstring& value) {
  return !value.empty() && std::iswdigit(value[0]) && value.find(L'.') != std::wstring::npos;
}

TEST(BenchProbe, SummaryCountsAddUpAndAnswersRankAsPercentiles) {
  struct Case {
    const wchar_t* text;
    long long sum;
  };
  const Case cases[] = {
      {L"OK: 3    FAILED: 0    MISSING: 1    UNREADABLE: 0    Bad lines: 2", 6},
      {L"OK: 50,000    MISSING: 1,000", 51000},
      {L"12 Files.", 12},
      {L"no numbers", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(probe::SumOfNumbers(c.text), c.sum) << c.text;

  probe::AnswerTimes t;
  for (int i = 1; i <= 100; ++i) t.Ms.push_back(i);
  EXPECT_EQ(t.Percentile(0.5), 50);
  EXPECT_EQ(t.Percentile(0.99), 99);
  EXPECT_EQ(t.Worst(), 100);
  t.Unanswered = true;
  t.UnansweredMs = 250;
  EXPECT_EQ(t.Worst(), 250) << "a wait that never got its answer is the worst one";
}

TEST_F(BenchProbeE2E, CheckAndScanDrivesEndWithTheWindowsSummaries) {
  ScratchFolder dir;
  std::wstring list;
  for (int i = 0; i < 3; ++i) {
    const auto bytes = e2e::Pattern(1000 + 777 * i);
    const std::wstring name = L"f" + std::to_wstring(i) + L".bin";
    dir.Write(name, bytes);
    list += Lower(e2e::SystemDigest(BCRYPT_SHA256_ALGORITHM, bytes)) + L"  " + name + L"\n";
  }
  list += std::wstring(64, L'0') + L"  gone.bin\n";
  const std::wstring listFile = dir.Write(L"list.sha256", Ascii(list));

  KorvaneProcess k(L"");
  ASSERT_TRUE(k.Started());
  HWND top = e2e::StartAndWait(k);
  ASSERT_NE(top, nullptr);

  probe::FolderScanOptions scan;
  scan.Folder = dir.Path();
  scan.Mask = L"*.bin";
  scan.TimeoutMs = 120000;
  std::wstring scanned;
  EXPECT_EQ(probe::RunFolderScan(scan, scanned), 0) << scanned;
  EXPECT_EQ(Field(scanned, L"summary"), L"3 Files.") << scanned;
  EXPECT_TRUE(IsTime(Field(scanned, L"final"))) << scanned;

  probe::ListCheckOptions check;
  check.List = listFile;
  check.Rows = 4;
  check.TimeoutMs = 120000;
  // Twice in the same window: the second run's figures are its own, not
  // those the first left in the list.
  for (int run = 0; run < 2; ++run) {
    std::wstring report;
    EXPECT_EQ(probe::RunListCheck(check, report), 0) << report;
    EXPECT_EQ(Field(report, L"summary"),
              L"OK: 3    FAILED: 0    MISSING: 1    UNREADABLE: 0    Bad lines: 0")
        << report;
    EXPECT_EQ(Field(report, L"rows"), L"4") << report;
    EXPECT_TRUE(IsTime(Field(report, L"final"))) << report;
    EXPECT_TRUE(IsTime(Field(report, L"first rows"))) << report;
    EXPECT_EQ(IsTime(Field(report, L"window opened")), run == 0) << report;
    EXPECT_NE(Field(report, L"answers"), L"0") << report;
    EXPECT_NE(Field(report, L"working set peak"), L"0.0") << report;
  }

  HWND window = probe::FindTopWindow({L"", L"", L"FrmCheckSums", k.Pid()});
  ASSERT_NE(window, nullptr);
  PostMessageW(window, WM_CLOSE, 0, 0);
  for (int i = 0; i < 200 && IsWindow(window); ++i) Sleep(50);
  EXPECT_FALSE(IsWindow(window));
  e2e::CloseAndExpectExitZero(k, top);
}

}  // namespace
