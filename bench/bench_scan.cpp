// The folder scan through the Scan Folder tab's own worker, and where its
// time goes. With the default line template (MD5 and SHA-1), recursive,
// every file of the tree.
//
//   bench_scan FOLDER [--helpers N]   one scan; prints the lines, as the memo gets them
//   bench_scan FOLDER --split [--rounds N] [--helpers N]
//       the scan beside its parts, each timed alone over the same files:
//       enumeration (the two listing passes of every folder), opening (open
//       and size), mapping (open, map, map every 1 MiB view and touch each
//       page), and, for the files of at most one view that the scan reads,
//       opening them as it does (open, its size taken from the listing),
//       closing them, and reading (open, one read into a buffer of the
//       thread's own, close), these spread over as many threads as the scan
//       has helpers, and hashing (MD5 and SHA-1 together from memory, timed
//       on one thread and counted as spread evenly over the helpers). Medians.
//
// --helpers N: files digested at once (default: the program's own choice).
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "hash/FileDigest.h"
#include "hash/UpdateTogether.h"
#include "hash/uMD5.h"
#include "hash/uSHA1.h"
#include "ops/FolderScanThread.h"
#include "win32/FileViews.h"
#include "win32/Handles.h"
#include "win32/StringConv.h"

namespace {

using korvane::bench::Clock;
using korvane::bench::Median;
using korvane::bench::Seconds;

korvane::TDigestResult NoDigests(const korvane::TDigestRequest&, const std::atomic<bool>&,
                                 const korvane::TDigestLoan&) {
  return {};
}

// Scans with the tab's worker, taking the lines as the tab does; the number
// of lines, each handed to `take`. Without digests: the walk, the filters
// and the lines alone.
template <class Take>
size_t ScanWithWorker(const std::wstring& folder, unsigned helpers, Take take,
                      bool digests = true) {
  auto job = std::make_shared<korvane::FolderScanJob>();
  if (!digests) job->Digest = &NoDigests;
  job->Folder = folder;
  job->Mask = L"*.*";
  job->Recursive = true;
  job->Settings = std::make_shared<const korvane::TScanSettingsSnapshot>();
  job->Helpers = helpers;
  const korvane::UniqueHandle worker = korvane::StartFolderScanThread(job);
  if (!worker) return 0;
  size_t lines = 0;
  for (;;) {
    const bool ended = ::WaitForSingleObject(worker.get(), 1) == WAIT_OBJECT_0;
    for (const std::wstring& line : job->Lines.TakeAll()) {
      take(line);
      ++lines;
    }
    if (ended) return lines;
  }
}

// Both listing passes of every folder, as the scan makes them; the files.
void Enumerate(const std::wstring& folder, std::vector<std::wstring>& files) {
  WIN32_FIND_DATAW entry;
  {
    const korvane::UniqueFind search(::FindFirstFileW((folder + L"*.*").c_str(), &entry));
    if (search) {
      do {
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
          files.push_back(folder + entry.cFileName);
      } while (::FindNextFileW(search.get(), &entry));
    }
  }
  std::vector<std::wstring> subfolders;
  {
    const korvane::UniqueFind search(::FindFirstFileW((folder + L"*.*").c_str(), &entry));
    if (search) {
      do {
        const std::wstring name = entry.cFileName;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && name != L"." &&
            name != L"..")
          subfolders.push_back(folder + name + L"\\");
      } while (::FindNextFileW(search.get(), &entry));
    }
  }
  for (const std::wstring& sub : subfolders) Enumerate(sub, files);
}

void OpenOnly(const std::wstring& path) {
  korvane::MappedFile file;
  file.Open(path);
}

volatile uint8_t gSink = 0;

// Opens, maps every 1 MiB view and touches each of its pages.
void MapAndTouch(const std::wstring& path) {
  korvane::MappedFile file;
  if (!file.Open(path) || !file.Map()) return;
  for (int64_t off = 0; off < file.Size(); off += korvane::kViewSize) {
    const auto n = static_cast<size_t>(std::min<int64_t>(korvane::kViewSize, file.Size() - off));
    const korvane::FileView v = file.View(static_cast<uint64_t>(off), n);
    for (size_t p = 0; p < n; p += 4096) gSink = gSink + v.data()[p];
  }
}

// What one thread keeps between the parts: the files it holds open, and its
// read buffer.
struct StripeState {
  korvane::FileReadBuffer Read;
  std::vector<korvane::MappedFile> Open;
  std::vector<uint8_t> Buffer = std::vector<uint8_t>(korvane::kViewSize + 1);
};

struct Stripe {
  const std::vector<std::wstring>* Files;
  size_t First;
  size_t Step;
  void (*Body)(const std::wstring&, StripeState&);
  StripeState* State;
};

DWORD WINAPI RunStripe(void* parameter) {
  const Stripe& stripe = *static_cast<const Stripe*>(parameter);
  for (size_t i = stripe.First; i < stripe.Files->size(); i += stripe.Step) {
    stripe.Body((*stripe.Files)[i], *stripe.State);
  }
  return 0;
}

// The files the scan reads (of at most one view), opened as it opens them:
// the size is the listing's (1 here; what matters is that none is asked).
void OpenToReadKeep(const std::wstring& path, StripeState& state) {
  korvane::MappedFile file;
  if (file.OpenToRead(path, int64_t{1})) state.Open.push_back(std::move(file));
}

void CloseKept(const std::wstring&, StripeState& state) {
  if (!state.Open.empty()) state.Open.pop_back();
}

// Opens as the scan does, reads the whole file with one read, closes.
void OpenReadClose(const std::wstring& path, StripeState& state) {
  korvane::MappedFile file;
  if (!file.OpenToRead(path, int64_t{1})) return;
  gSink = gSink + static_cast<uint8_t>(file.ReadStart(state.Buffer.data(), state.Buffer.size()));
}

void OpenOnlyIn(const std::wstring& path, StripeState&) { OpenOnly(path); }

// The scan's own digest routine for one listed file, outside the scan.
void DigestAsTheScan(const std::wstring& path, StripeState& state) {
  static const std::atomic<bool> kNoStop = false;
  const korvane::TDigestRequest request{path, {true, true, false, false, false}, std::nullopt};
  gSink = gSink + static_cast<uint8_t>(
                      korvane::DigestRequested(request, kNoStop, korvane::TDigestLoan{&state.Read})
                          .Digests[0]
                          .has_value());
}
void MapAndTouchIn(const std::wstring& path, StripeState&) { MapAndTouch(path); }

// Runs `body` on every file, file i on thread i % threads, as the helpers
// share a scan's files; thread k keeps states[k].
void OverThreads(const std::vector<std::wstring>& files, unsigned threads,
                 void (*body)(const std::wstring&, StripeState&),
                 std::vector<StripeState>& states) {
  states.resize(threads);
  std::vector<Stripe> stripes;
  for (unsigned k = 0; k < threads; ++k) {
    stripes.push_back(Stripe{&files, k, threads, body, &states[k]});
  }
  std::vector<korvane::UniqueHandle> running;
  for (Stripe& stripe : stripes) {
    running.emplace_back(::CreateThread(nullptr, 0, &RunStripe, &stripe, 0, nullptr));
    if (!running.back()) RunStripe(&stripe);
  }
  for (const korvane::UniqueHandle& thread : running) {
    if (thread) ::WaitForSingleObject(thread.get(), INFINITE);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5;
  unsigned helpers = korvane::FolderScanHelpers();
  bool split = false;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc)
      rounds = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--helpers") && i + 1 < argc)
      helpers = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
    else if (!std::strcmp(argv[i], "--split"))
      split = true;
    else
      path = argv[i];
  }
  if (!path) {
    std::fprintf(stderr, "usage: bench_scan FOLDER [--split [--rounds N]] [--helpers N]\n");
    return 2;
  }
  std::wstring folder = korvane::Utf8ToWide(path);
  if (folder.back() != L'\\') folder.push_back(L'\\');

  if (!split) {
    std::string out;
    ScanWithWorker(folder, helpers, [&](const std::wstring& line) {
      out += korvane::WideToUtf8(line);
      out += '\n';
      if (out.size() > (1 << 20)) {
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
      }
    });
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
  }

  std::vector<std::wstring> files;
  Enumerate(folder, files);
  uint64_t bytes = 0;
  std::vector<std::wstring> small;  // the files the scan reads
  for (const std::wstring& f : files) {
    korvane::MappedFile file;
    if (!file.Open(f)) continue;
    bytes += static_cast<uint64_t>(file.Size());
    if (file.Size() <= static_cast<int64_t>(korvane::kViewSize)) small.push_back(f);
  }
  std::vector<StripeState> states;
  std::vector<double> scan, enumeration, opening, mapping, hashing, smallOpen, smallClose,
      smallRead, walk, digestOnly;
  std::vector<uint8_t> data;
  for (int r = 0; r < rounds; ++r) {
    auto t0 = Clock::now();
    const size_t lines = ScanWithWorker(folder, helpers, [](const std::wstring&) {});
    scan.push_back(Seconds(t0, Clock::now()));
    if (lines != files.size()) std::fprintf(stderr, "bench_scan: %zu lines\n", lines);

    std::vector<std::wstring> listed;
    t0 = Clock::now();
    Enumerate(folder, listed);
    enumeration.push_back(Seconds(t0, Clock::now()));

    t0 = Clock::now();
    OverThreads(files, helpers, &OpenOnlyIn, states);
    opening.push_back(Seconds(t0, Clock::now()));

    t0 = Clock::now();
    OverThreads(files, helpers, &MapAndTouchIn, states);
    mapping.push_back(Seconds(t0, Clock::now()));

    t0 = Clock::now();
    OverThreads(small, helpers, &OpenToReadKeep, states);
    smallOpen.push_back(Seconds(t0, Clock::now()));
    t0 = Clock::now();
    OverThreads(small, helpers, &CloseKept, states);
    smallClose.push_back(Seconds(t0, Clock::now()));
    t0 = Clock::now();
    OverThreads(small, helpers, &OpenReadClose, states);
    smallRead.push_back(Seconds(t0, Clock::now()));
    t0 = Clock::now();
    ScanWithWorker(
        folder, helpers, [](const std::wstring&) {}, false);
    walk.push_back(Seconds(t0, Clock::now()));
    t0 = Clock::now();
    OverThreads(files, helpers, &DigestAsTheScan, states);
    digestOnly.push_back(Seconds(t0, Clock::now()));

    double hashed = 0;
    for (const std::wstring& f : files) {
      korvane::MappedFile file;
      if (!file.Open(f) || !file.Map()) continue;
      data.resize(static_cast<size_t>(file.Size()));
      const korvane::FileView v = file.View(0, data.size());
      std::memcpy(data.data(), v.data(), data.size());
      const auto h0 = Clock::now();
      TMD5 md5;
      TSHA1 sha1;
      md5.Init();
      sha1.Init();
      for (size_t off = 0; off < data.size(); off += korvane::kViewSize) {
        const auto n =
            static_cast<uint32_t>(std::min<size_t>(korvane::kViewSize, data.size() - off));
        THash* both[] = {&md5, &sha1};
        UpdateTogether(both, 2, data.data() + off, n);
      }
      uint8_t digest[20];
      md5.Final(digest);
      sha1.Final(digest);
      hashed += Seconds(h0, Clock::now());
    }
    hashing.push_back(hashed);
  }
  const double ts = Median(scan), te = Median(enumeration), to = Median(opening),
               tm = Median(mapping), th = Median(hashing);
  const double mb = static_cast<double>(bytes) / 1e6;
  std::printf("Folder scan, MD5 + SHA-1, %zu files, %.1f MB, %d rounds (medians), %u helpers\n",
              files.size(), mb, rounds, helpers);
  std::printf("  the scan (tab's worker):  %7.3f s  %8.0f files/s  %7.1f MB/s\n", ts,
              static_cast<double>(files.size()) / ts, mb / ts);
  std::printf("  enumeration:              %7.3f s  (%4.1f%%)\n", te, 100 * te / ts);
  // Opening and mapping run on as many threads as the scan's helpers;
  // hashing is timed on one thread, and its share is that time spread
  // evenly over the helpers.
  const double tp = th / helpers;
  std::printf("  opening:                  %7.3f s  (%4.1f%%)\n", to, 100 * to / ts);
  std::printf("  mapping (beyond opening): %7.3f s  (%4.1f%%)\n", tm - to, 100 * (tm - to) / ts);
  std::printf("  hashing from memory:      %7.3f s  (%4.1f%%; %.3f s on one thread)\n", tp,
              100 * tp / ts, th);
  std::printf("  remainder:                %7.3f s  (%4.1f%%)\n", ts - te - tm - tp,
              100 * (ts - te - tm - tp) / ts);
  // The scan reads the files of at most one view instead of mapping them.
  if (!small.empty()) {
    const double so = Median(smallOpen), sc = Median(smallClose), sr = Median(smallRead);
    const double rest = ts - te - sr - tp;
    std::printf("  %zu files of at most one view, read as the scan reads them:\n", small.size());
    std::printf("    opening (no size asked):  %7.3f s  (%4.1f%%)\n", so, 100 * so / ts);
    std::printf("    reading (one read):       %7.3f s  (%4.1f%%)\n", sr - so - sc,
                100 * (sr - so - sc) / ts);
    std::printf("    closing (one handle):     %7.3f s  (%4.1f%%)\n", sc, 100 * sc / ts);
    std::printf("    hashing, enumeration as above; the rest of the scan: %7.3f s  (%4.1f%%)\n",
                rest, 100 * rest / ts);
  }
  const double tw = Median(walk), td = Median(digestOnly);
  std::printf("  the scan without digests (walk, filters, lines): %7.3f s  (%4.1f%%)\n", tw,
              100 * tw / ts);
  std::printf("  the scan's digest routine alone on every file:   %7.3f s  (%4.1f%%)\n", td,
              100 * td / ts);
  return 0;
}
