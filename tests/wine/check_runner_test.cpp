// The check's runner on its own, without a window, with one helper and with
// the most: a tree checked against a list (every result, in the list's
// order, rows before their outcomes), names that may not be opened, names
// that leave the list's folder, Stop, a file cut short or removed during the
// check, a digester and a reader that throw, and lists that hold no entry.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/CheckRunner.h"
#include "hash/FileDigest.h"
#include "ops/FolderScanThread.h"
#include "tests/wine/form_test_support.h"
#include "tests/wine/truncate_from_linux.h"
#include "win32/Handles.h"
#include "win32/StringConv.h"

namespace korvane::testing {
namespace {

// Everything a run gave, taken as a window takes it, until it finished.
struct TRun {
  std::vector<TCheckRow> Rows;
  std::vector<TCheckOutcome> Outcomes;
  TCheckEnd End = TCheckEnd::NotStarted;
  std::wstring Failure;
  bool InOrder = true;  // each outcome after its row, and in the rows' order
  bool Ended = false;
};

TRun RunToEnd(TCheckRunner& runner) {
  TRun run;
  const ULONGLONG start = ::GetTickCount64();
  while (::GetTickCount64() - start < 120000) {
    const bool finished = runner.Finished();
    for (TCheckNews& news : runner.TakeAll()) {
      if (auto* row = std::get_if<TCheckRow>(&news)) {
        run.Rows.push_back(std::move(*row));
        continue;
      }
      const auto& outcome = std::get<TCheckOutcome>(news);
      run.InOrder = run.InOrder && outcome.Row < run.Rows.size() &&
                    (run.Outcomes.empty() || outcome.Row > run.Outcomes.back().Row);
      run.Outcomes.push_back(outcome);
    }
    if (finished) {
      run.Ended = true;
      break;
    }
    runner.Wait(5);
  }
  run.End = runner.End();
  run.Failure = runner.FailureText();
  return run;
}

std::string Ascii(const std::wstring& text) { return WideToUtf8(text); }

const std::string kAbc256 = Ascii(kAbcDigests[2]);
const std::string kAbcMd5 = Ascii(kAbcDigests[0]);
// SHA-256 of "abd", worked out apart from the program.
const std::wstring kAbd256 = L"a52d159f262b2c6ddb724a61840befc36eb30c88877a4030b65cbe86298449c9";

class CheckRunnerTest : public ::testing::TestWithParam<unsigned> {
 protected:
  void TearDown() override {
    SetBeforeReadForTests(nullptr);
    SetCheckDigesterForTests(nullptr);
  }

  TCheckOptions Options() const {
    TCheckOptions options;
    options.Helpers = GetParam();
    return options;
  }

  // Runs a list of the folder's to its end.
  TRun Check(const std::wstring& list, TCheckOptions options, bool network = false) {
    TCheckRunner runner(TCheckListJob{list, std::nullopt, network}, options);
    EXPECT_TRUE(runner.Start());
    TRun run = RunToEnd(runner);
    EXPECT_TRUE(run.Ended);
    EXPECT_TRUE(run.InOrder);
    return run;
  }
  TRun Check(const std::wstring& list) { return Check(list, Options()); }

  std::wstring In(const std::wstring& name) const { return files_.Path() + L"\\" + name; }

  TempFolder files_;
};

INSTANTIATE_TEST_SUITE_P(Helpers, CheckRunnerTest, ::testing::Values(1u, kMostScanHelpers));

TEST_P(CheckRunnerTest, ATreeGivesEveryResultInTheListsOrder) {
  files_.Write(L"a.txt", "abc");
  files_.Write(L"b.txt", "abd");
  files_.Write(L"locked.txt", "abc");
  files_.MakeFolder(L"sub");
  files_.Write(L"sub\\c.txt", "abc");
  files_.MakeFolder(L"lists");
  files_.Write(L"lists\\in.txt", "abc");
  const std::wstring list = files_.Write(
      L"lists\\SUMS", kAbc256 + "  in.txt\n" + kAbc256 + "  ../a.txt\n" + kAbc256 +
                          " *../b.txt\n# a comment\nnot a checksum line\n" + kAbc256 +
                          "  ../missing.txt\n" + kAbc256 + "  ../nowhere/x.txt\n" + kAbc256 +
                          "  ../locked.txt\n" + kAbcMd5 + "  ../sub/c.txt\n" + kAbc256 + "  NUL\n" +
                          kAbc256 + "  sub/con.txt\n" + kAbc256 + "  //server/share/f\n" + kAbc256 +
                          "  in.txt:stream\n" + kAbc256 + "  //?/C:/x\n");
  const UniqueFileHandle writer(::CreateFileW(In(L"locked.txt").c_str(), GENERIC_WRITE,
                                              FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(writer);
  const TRun run = Check(list);
  EXPECT_EQ(run.End, TCheckEnd::Complete);

  struct Expected {
    std::wstring Text;
    bool Bad;
    bool Leaves;
    TCheckResult Result;
    TNotChecked Reason;
  };
  using R = TCheckResult;
  using N = TNotChecked;
  const std::vector<Expected> expected = {
      {L"in.txt", false, false, R::OK, N::None},
      {L"../a.txt", false, true, R::OK, N::None},
      {L"../b.txt", false, true, R::FAILED, N::None},
      {L"not a checksum line", true, false, R::OK, N::None},
      {L"../missing.txt", false, true, R::MISSING, N::None},
      {L"../nowhere/x.txt", false, true, R::MISSING, N::None},
      {L"../locked.txt", false, true, R::UNREADABLE, N::None},
      {L"../sub/c.txt", false, true, R::OK, N::None},
      {L"NUL", false, false, R::NOT_CHECKED, N::DeviceName},
      {L"sub/con.txt", false, false, R::NOT_CHECKED, N::DeviceName},
      {L"//server/share/f", false, false, R::NOT_CHECKED, N::Network},
      {L"in.txt:stream", false, false, R::NOT_CHECKED, N::Stream},
      {L"//?/C:/x", false, false, R::NOT_CHECKED, N::DevicePath},
  };
  ASSERT_EQ(run.Rows.size(), expected.size());
  ASSERT_EQ(run.Outcomes.size(), expected.size() - 1);
  size_t outcome = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(Ascii(expected[i].Text));
    EXPECT_EQ(run.Rows[i].Text, expected[i].Text);
    EXPECT_EQ(run.Rows[i].Bad, expected[i].Bad);
    EXPECT_EQ(run.Rows[i].LeavesFolder, expected[i].Leaves);
    EXPECT_EQ(run.Rows[i].NotChecked, expected[i].Reason);
    if (expected[i].Bad) continue;
    EXPECT_EQ(run.Rows[i].Kind, i == 7 ? TDigestKind::MD5 : TDigestKind::SHA256);
    ASSERT_LT(outcome, run.Outcomes.size());
    EXPECT_EQ(run.Outcomes[outcome].Row, i);
    EXPECT_EQ(run.Outcomes[outcome].Result, expected[i].Result);
    EXPECT_EQ(run.Outcomes[outcome].Reason, expected[i].Reason);
    // Only a file that differs carries the digest it has, with the one it
    // should have had.
    const bool failed = expected[i].Result == R::FAILED;
    EXPECT_EQ(run.Outcomes[outcome].Actual.has_value(), failed);
    EXPECT_EQ(run.Outcomes[outcome].Expected.has_value(), failed);
    if (failed) {
      EXPECT_EQ(run.Outcomes[outcome].Actual->Hex(false), kAbd256);
      EXPECT_EQ(run.Outcomes[outcome].Expected->Hex(), kAbcDigests[2]);
    }
    ++outcome;
  }
}

TEST_P(CheckRunnerTest, OneFileAgainstOneDigest) {
  files_.Write(L"a.txt", "abc");
  const TDigest abc = *DigestFromHex(TDigestKind::SHA256, kAbcDigests[2]);
  TDigest other = abc;
  other.Bytes[0] ^= 1;
  struct Case {
    std::wstring Path;
    TDigest Expected;
    TCheckResult Result;
  };
  for (const Case& c :
       {Case{In(L"a.txt"), abc, TCheckResult::OK}, Case{In(L"a.txt"), other, TCheckResult::FAILED},
        Case{In(L"gone.txt"), abc, TCheckResult::MISSING}}) {
    TCheckRunner runner(TCheckOneJob{c.Path, c.Expected}, Options());
    ASSERT_TRUE(runner.Start());
    const TRun run = RunToEnd(runner);
    EXPECT_EQ(run.End, TCheckEnd::Complete);
    ASSERT_EQ(run.Outcomes.size(), 1u);
    EXPECT_EQ(run.Outcomes[0].Result, c.Result);
    if (c.Result == TCheckResult::FAILED) {
      EXPECT_EQ(run.Outcomes[0].Actual, abc);
      EXPECT_EQ(run.Outcomes[0].Expected, other);
    } else {
      EXPECT_FALSE(run.Outcomes[0].Actual);
    }
  }
}

TEST_P(CheckRunnerTest, StopEndsTheCheckInTheMiddleOfALargeFile) {
  ASSERT_TRUE(MakeSparseFile(In(L"large.bin"), 4294967296));
  files_.Write(L"a.txt", "abc");
  std::string text = std::string(64, '0') + "  large.bin\n";
  for (int i = 0; i < 50; ++i) text += kAbc256 + "  a.txt\n";
  const std::wstring list = files_.Write(L"large.sha256", text);
  TCheckRunner runner(TCheckListJob{list, std::nullopt, false}, Options());
  ASSERT_TRUE(runner.Start());
  ::Sleep(200);
  runner.Stop();
  const TRun run = RunToEnd(runner);
  ASSERT_TRUE(run.Ended);
  EXPECT_EQ(run.End, TCheckEnd::Stopped);
  // The large file, cut short, has no outcome, and nothing after it has one.
  EXPECT_TRUE(run.Outcomes.empty());
  EXPECT_LT(runner.Percent(), 100);
}

std::wstring gShrinking;

void CutShrinkingFile() { TruncateFromLinux(gShrinking, 100); }

std::wstring gVanishing;
std::atomic<bool> gVanished = false;

void RemoveVanishingFile() {
  if (!gVanished.exchange(true)) ::DeleteFileW(gVanishing.c_str());
}

TEST_P(CheckRunnerTest, AFileCutShortOrRemovedDuringTheCheck) {
  // Cut between its open and its read: read short, so unreadable.
  gShrinking = files_.Write(L"shrinks.bin", Pattern(4096));
  const std::wstring cut =
      files_.Write(L"cut.md5", "00000000000000000000000000000000  shrinks.bin\n");
  SetBeforeReadForTests(&CutShrinkingFile);
  TRun run = Check(cut);
  ASSERT_EQ(run.Outcomes.size(), 1u);
  EXPECT_EQ(run.Outcomes[0].Result, TCheckResult::UNREADABLE);

  // Removed while the files before it are read: missing when its turn comes.
  files_.Write(L"a.txt", "abc");
  gVanishing = files_.Write(L"gone.txt", "abc");
  gVanished = false;
  std::string text;
  for (int i = 0; i < 40; ++i) text += kAbc256 + "  a.txt\n";
  text += kAbc256 + "  gone.txt\n";
  const std::wstring list = files_.Write(L"vanish.sha256", text);
  SetBeforeReadForTests(&RemoveVanishingFile);
  run = Check(list);
  SetBeforeReadForTests(nullptr);
  EXPECT_TRUE(gVanished);
  ASSERT_EQ(run.Outcomes.size(), 41u);
  EXPECT_EQ(run.Outcomes[39].Result, TCheckResult::OK);
  EXPECT_EQ(run.Outcomes[40].Result, TCheckResult::MISSING);
}

TDigestResult DigestOrThrow(const TDigestRequest& request, const std::atomic<bool>& stop,
                            const TDigestLoan& loan) {
  if (request.Path.find(L"boom") != std::wstring::npos) throw std::runtime_error("disk on fire");
  return DigestRequested(request, stop, loan);
}

// Three entries, then a failure inside the reader.
class TFailingList final : public TCheckList {
 public:
  bool Next(std::vector<TChecksumItem>& Out, size_t) override {
    if (given_ == 3) throw std::runtime_error("reader broke");
    ++given_;
    TChecksumItem item;
    item.LineNumber = given_;
    item.Line = ParseChecksumLine(kAbcDigests[2] + L"  a.txt");
    Out.push_back(item);
    return true;
  }
  bool ReadFailed() const override { return false; }
  bool NotAChecksumFile() const override { return false; }
  uint64_t BytesRead() const override { return 0; }

 private:
  size_t given_ = 0;
};

TCheckListOpen OpenFailingList(const std::wstring&, std::optional<TDigestKind>) {
  return {std::make_unique<TFailingList>(), 0};
}

TEST_P(CheckRunnerTest, AFailureOnTheChecksThreadNeverLooksComplete) {
  files_.Write(L"a.txt", "abc");
  files_.Write(L"boom.txt", "abc");
  const std::wstring list = files_.Write(
      L"SHA256SUMS", kAbc256 + "  a.txt\n" + kAbc256 + "  a.txt\n" + kAbc256 + "  boom.txt\n" +
                         kAbc256 + "  a.txt\n" + kAbc256 + "  a.txt\n");
  TCheckOptions options = Options();
  options.Digest = &DigestOrThrow;
  TRun run = Check(list, options);
  EXPECT_EQ(run.End, TCheckEnd::Failed);
  EXPECT_NE(run.Failure.find(L"disk on fire"), std::wstring::npos);
  EXPECT_EQ(run.Rows.size(), 5u);
  ASSERT_EQ(run.Outcomes.size(), 2u);
  EXPECT_EQ(run.Outcomes[1].Result, TCheckResult::OK);

  options = Options();
  options.OpenList = &OpenFailingList;
  run = Check(In(L"SHA256SUMS"), options);
  EXPECT_EQ(run.End, TCheckEnd::Failed);
  EXPECT_NE(run.Failure.find(L"reader broke"), std::wstring::npos);
  EXPECT_EQ(run.Rows.size(), 3u);
  EXPECT_LE(run.Outcomes.size(), 3u);
}

TEST_P(CheckRunnerTest, ListsWithoutAnEntry) {
  // Random bytes, 8 MiB of them: given up within the first read.
  std::string random(8 << 20, '\0');
  uint32_t state = 12345;
  for (char& byte : random) {
    state = state * 1664525 + 1013904223;
    byte = static_cast<char>(state >> 24);
  }
  struct Case {
    std::wstring Name;
    std::string Bytes;
    size_t Rows;  // bad lines, at most
  };
  for (const Case& c : {Case{L"random.bin", random, 16}, Case{L"empty.md5", "", 0},
                        Case{L"words.txt", "hello\r\nworld\n\n# none\n", 2}}) {
    SCOPED_TRACE(Ascii(c.Name));
    const TRun run = Check(files_.Write(c.Name, c.Bytes));
    EXPECT_EQ(run.End, TCheckEnd::NoEntries);
    EXPECT_LE(run.Rows.size(), c.Rows);
    for (const TCheckRow& row : run.Rows) EXPECT_TRUE(row.Bad);
    EXPECT_TRUE(run.Outcomes.empty());
  }
  EXPECT_EQ(Check(In(L"not here.md5")).End, TCheckEnd::ListMissing);
  EXPECT_EQ(Check(In(L"nowhere\\not here.md5")).End, TCheckEnd::ListMissing);
}

}  // namespace
}  // namespace korvane::testing
