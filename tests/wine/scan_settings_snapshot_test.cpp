// The scan settings handed from the user-interface thread to the worker:
// the worker always reads one whole published copy.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>

#include "settings/ScanSettingsSnapshot.h"
#include "win32/Handles.h"

namespace korvane {
namespace {

// The n-th published settings: every field follows from the limit, and the
// templates differ in length so that a torn copy shows.
TScanSettings Numbered(int32_t n) {
  TScanSettings s;
  s.Filters.LimitMB = n;
  s.Filters.SkipEmpty = n % 2 == 0;
  s.Filters.SkipHidden = n % 3 == 0;
  s.Filters.ValidPEOnly = n % 5 == 0;
  s.Template = std::wstring(static_cast<size_t>(n % 97 + 1), static_cast<wchar_t>(L'A' + n % 26)) +
               std::to_wstring(n);
  return s;
}

constexpr int32_t kLast = 20000;

struct Reader {
  const TScanSettingsSnapshot* Snapshot;
  std::atomic<int> Torn = 0;
  std::atomic<int> Reads = 0;
  std::atomic<int> Backwards = 0;
};

DWORD WINAPI ReadUntilTheLast(void* parameter) {
  auto& reader = *static_cast<Reader*>(parameter);
  int32_t previous = 0;
  for (;;) {
    const TScanSettings s = reader.Snapshot->Read();
    ++reader.Reads;
    if (!(s == Numbered(s.Filters.LimitMB))) ++reader.Torn;
    if (s.Filters.LimitMB < previous) ++reader.Backwards;
    previous = s.Filters.LimitMB;
    if (s.Filters.LimitMB == kLast) return 0;
  }
}

TEST(ScanSettingsSnapshotTest, AWorkerReadsWholeCopiesWhileTheyArePublished) {
  TScanSettingsSnapshot snapshot(Numbered(1));
  Reader reader{&snapshot};
  const UniqueHandle worker(::CreateThread(nullptr, 0, &ReadUntilTheLast, &reader, 0, nullptr));
  ASSERT_TRUE(worker);
  for (int32_t n = 2; n <= kLast; ++n) snapshot.Publish(Numbered(n));
  ASSERT_EQ(::WaitForSingleObject(worker.get(), 60000), WAIT_OBJECT_0);
  EXPECT_EQ(reader.Torn, 0);
  EXPECT_EQ(reader.Backwards, 0);
  EXPECT_GE(reader.Reads, 1);
  EXPECT_EQ(snapshot.Read(), Numbered(kLast));
}

TEST(ScanSettingsSnapshotTest, StartsWithTheDefaultsOfTheFiltersDialog) {
  const TScanSettings s = TScanSettingsSnapshot().Read();
  EXPECT_EQ(s.Template, L"%PATH%|%FILENAME%|%SIZE%|%MD5%|%SHA1%");
  EXPECT_EQ(s.Filters.LimitMB, 50);
  EXPECT_FALSE(s.Filters.SkipEmpty || s.Filters.ValidPEOnly || s.Filters.SkipHidden ||
               s.Filters.SkipSystem || s.Filters.SkipBigger);
}

}  // namespace
}  // namespace korvane
