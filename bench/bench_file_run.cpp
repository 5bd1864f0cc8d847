// The File Checksum run on one file (MD5 and SHA-1, the tab's default set),
// broken down: the run as the tab's worker does it, the same hashing from
// memory, the fixed 5 ms pauses before every odd view, and the cost of
// mapping and unmapping the views alone. What is left over is the run's own
// overhead. Each figure is the median of several rounds taken in turn.
//
// The hashing from memory reads a buffer of at most 64 MiB (more than any
// processor cache holds) round and round for the file's size, so that a file
// of any size can be measured in the 32-bit build too.
//
//   bench_file_run FILE [--rounds N] [--all-five]     (read the file once before)
//
// With --all-five the run digests all five kinds, spread over the threads the
// processors allow, and the hashing from memory is that of the slowest of
// the groups the run spreads them over, each timed alone.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/BenchTiming.h"
#include "hash/DigestCrew.h"
#include "hash/HashFactory.h"
#include "hash/UpdateTogether.h"
#include "ops/FileHashRun.h"
#include "win32/FileViews.h"
#include "win32/StringConv.h"

namespace {

using korvane::bench::Clock;
using korvane::bench::Median;
using korvane::bench::Seconds;

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5;
  bool allFive = false;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc)
      rounds = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--all-five"))
      allFive = true;
    else
      path = argv[i];
  }
  if (!path) {
    std::fprintf(stderr, "usage: bench_file_run FILE [--rounds N]\n");
    return 2;
  }
  const std::wstring wpath = korvane::Utf8ToWide(path);
  korvane::MappedFile probe;
  if (!probe.Open(wpath) || !probe.Map()) {
    std::fprintf(stderr, "bench_file_run: cannot map %s\n", path);
    return 1;
  }
  const int64_t size = probe.Size();
  const int64_t views = (size + korvane::kViewSize - 1) / korvane::kViewSize;
  constexpr int64_t kBufferSize = int64_t{64} << 20;
  std::vector<uint8_t> data(static_cast<size_t>(std::min(size, kBufferSize)));
  for (int64_t off = 0; off < static_cast<int64_t>(data.size()); off += korvane::kViewSize) {
    const size_t n = static_cast<size_t>(
        std::min<int64_t>(korvane::kViewSize, static_cast<int64_t>(data.size()) - off));
    const korvane::FileView v = probe.View(static_cast<uint64_t>(off), n);
    std::memcpy(data.data() + off, v.data(), n);
  }

  std::vector<double> run, hash, pause, mapping;
  const korvane::AlgorithmSet set = allFive
                                        ? korvane::AlgorithmSet{true, true, true, true, true}
                                        : korvane::AlgorithmSet{true, true, false, false, false};
  const std::vector<TDigestSet> groups =
      korvane::SplitDigestGroups(set, korvane::DigestCrew().MostGroups());
  for (int r = 0; r < rounds; ++r) {
    // 1. The run as the worker does it.
    korvane::FileHashResult result;
    auto t0 = Clock::now();
    korvane::HashFileWithProgress(wpath, set, result, {[](int) {}, [] { ::SleepEx(5, TRUE); }});
    auto t1 = Clock::now();
    if (!result.Complete) return 1;
    run.push_back(Seconds(t0, t1));

    // 2. The same hashing from memory, in views of the same size, fed as the
    // worker feeds them: each group alone, the slowest counted.
    double slowest = 0;
    for (const TDigestSet& group : groups) {
      std::vector<std::unique_ptr<THash>> owned;
      std::vector<THash*> objects;
      for (size_t i = 0; i < kDigestKinds; ++i) {
        if (!group[i]) continue;
        owned.push_back(MakeHash(DigestKindAt(i)));
        owned.back()->Init();
        objects.push_back(owned.back().get());
      }
      t0 = Clock::now();
      for (int64_t off = 0; off < size; off += korvane::kViewSize) {
        const auto n = static_cast<uint32_t>(std::min<int64_t>(korvane::kViewSize, size - off));
        // The buffer holds whole views, so a view never runs past its end.
        const auto at = static_cast<size_t>(off % static_cast<int64_t>(data.size()));
        UpdateTogether(objects.data(), objects.size(), data.data() + at, n);
      }
      uint8_t digest[64];
      for (const auto& h : owned) h->Final(digest);
      t1 = Clock::now();
      slowest = std::max(slowest, Seconds(t0, t1));
    }
    hash.push_back(slowest);

    // 3. The pauses alone.
    t0 = Clock::now();
    for (int64_t v = 0; v < views; v += 2) ::SleepEx(5, TRUE);
    t1 = Clock::now();
    pause.push_back(Seconds(t0, t1));

    // 4. Opening, mapping and unmapping every view, touching one byte of
    // each page (the page faults that reading brings), hashing nothing.
    t0 = Clock::now();
    {
      korvane::MappedFile file;
      if (!file.Open(wpath) || !file.Map()) return 1;
      volatile uint8_t sink = 0;
      for (int64_t off = 0; off < size; off += korvane::kViewSize) {
        const size_t n = static_cast<size_t>(std::min<int64_t>(korvane::kViewSize, size - off));
        const korvane::FileView v = file.View(static_cast<uint64_t>(off), n);
        for (size_t p = 0; p < n; p += 4096) sink = sink + v.data()[p];
      }
    }
    t1 = Clock::now();
    mapping.push_back(Seconds(t0, t1));
  }
  const double tr = Median(run), th = Median(hash), tp = Median(pause), tm = Median(mapping);
  std::printf("File Checksum run, %s, %.0f MiB, %lld views, %d rounds (medians), %zu threads\n",
              allFive ? "all five" : "MD5 + SHA-1", static_cast<double>(size) / (1 << 20),
              static_cast<long long>(views), rounds, groups.size());
  std::printf("  the run:                              %7.3f s\n", tr);
  std::printf("  hashing from memory (slowest group):  %7.3f s\n", th);
  std::printf("  pauses (%lld x 5 ms, nominal %.3f s): %7.3f s\n",
              static_cast<long long>((views + 1) / 2), 0.005 * static_cast<double>((views + 1) / 2),
              tp);
  std::printf("  mapping the views, alone:             %7.3f s  (%.1f us per view)\n", tm,
              tm / static_cast<double>(views) * 1e6);
  std::printf("  remainder:                            %7.3f s\n", tr - th - tp - tm);
  return 0;
}
