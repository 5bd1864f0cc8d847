// The floor under a check of a checksum file: the files it lists opened,
// read and closed, nothing else, on as many threads as the Check checksums
// window checks files at once. Each thread takes every Nth file of the list
// (N threads), opens it, reads it with one ReadFile into a buffer of its
// own (as large as the largest listed file) and closes it; a file that is
// missing costs its failed open. The list is read before the clock starts.
//
//   bench_floor LISTFILE [--threads N] [--rounds R]
//
// Prints, for each round, "floor: MS ms" with the files opened, failed and
// the bytes read; with R rounds, the median last ("floor median: MS ms").
// The exit code is 0 when every round ran (2: the list cannot be read).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "engine/CheckListSource.h"
#include "engine/ListedName.h"
#include "ops/FolderScanThread.h"
#include "win32/Handles.h"
#include "win32/LongPath.h"

namespace {

using korvane::bench::Clock;

struct TListed {
  std::wstring Path;
};

// Every entry of the checksum file as the check resolves it; none when the
// file cannot be read.
std::optional<std::vector<TListed>> ReadListed(const std::wstring& list) {
  korvane::TCheckListOpen opened = korvane::OpenCheckList(list, std::nullopt);
  if (!opened.List) return std::nullopt;
  const std::wstring folder = list.substr(0, list.find_last_of(L"\\/") + 1);
  std::vector<TListed> listed;
  std::vector<korvane::TChecksumItem> items;
  while (opened.List->Next(items, 4096)) {
    for (const korvane::TChecksumItem& item : items) {
      if (item.Line.Kind != korvane::TChecksumLineKind::Entry) continue;
      listed.push_back(
          {korvane::PathForFileApi(korvane::ResolveListedName(folder, item.Line.Name, nullptr))});
    }
    items.clear();
  }
  return listed;
}

struct Share {
  const std::vector<TListed>* Entries = nullptr;
  size_t First = 0;
  size_t Step = 1;
  size_t BufferSize = 0;
  HANDLE Go = nullptr;  // every thread starts at the same moment
  size_t Opened = 0, Failed = 0;
  unsigned long long Bytes = 0;
};

DWORD WINAPI ReadShare(void* param) {
  auto& share = *static_cast<Share*>(param);
  std::vector<unsigned char> buffer(std::max<size_t>(share.BufferSize, 1));
  ::WaitForSingleObject(share.Go, INFINITE);
  const auto& entries = *share.Entries;
  for (size_t i = share.First; i < entries.size(); i += share.Step) {
    const korvane::UniqueFileHandle file(
        ::CreateFileW(entries[i].Path.c_str(), GENERIC_READ,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) {
      ++share.Failed;
      continue;
    }
    ++share.Opened;
    DWORD got = 0;
    if (::ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr))
      share.Bytes += got;
  }
  return 0;
}

// One round: the seconds it took, and the counts in `total`.
double Round(const std::vector<TListed>& entries, unsigned threads, size_t bufferSize,
             Share& total) {
  const korvane::UniqueHandle go(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  std::vector<Share> shares(threads);
  std::vector<korvane::UniqueHandle> workers;
  for (unsigned t = 0; t < threads; ++t) {
    shares[t] = {&entries, t, threads, bufferSize, go.get()};
    workers.emplace_back(::CreateThread(nullptr, 0, &ReadShare, &shares[t], 0, nullptr));
  }
  const auto start = Clock::now();
  ::SetEvent(go.get());
  for (const auto& w : workers) ::WaitForSingleObject(w.get(), INFINITE);
  const double seconds = korvane::bench::Seconds(start, Clock::now());
  total = {};
  for (const Share& s : shares) {
    total.Opened += s.Opened;
    total.Failed += s.Failed;
    total.Bytes += s.Bytes;
  }
  return seconds;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_floor LISTFILE [--threads N] [--rounds R]\n");
    return 2;
  }
  unsigned threads = korvane::FolderScanHelpers();
  int rounds = 1;
  for (int i = 2; i + 1 < argc; ++i) {
    if (std::wcscmp(argv[i], L"--threads") == 0)
      threads = std::max(1u, static_cast<unsigned>(_wtoi(argv[i + 1])));
    if (std::wcscmp(argv[i], L"--rounds") == 0) rounds = std::max(1, _wtoi(argv[i + 1]));
  }
  const auto listing = ReadListed(argv[1]);
  if (!listing) return 2;
  const std::vector<TListed>& entries = *listing;
  size_t bufferSize = 0;
  for (const auto& entry : entries) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (::GetFileAttributesExW(entry.Path.c_str(), GetFileExInfoStandard, &data))
      bufferSize = std::max<size_t>(bufferSize, data.nFileSizeLow);
  }
  std::vector<double> times;
  for (int r = 0; r < rounds; ++r) {
    Share total;
    const double seconds = Round(entries, threads, bufferSize, total);
    times.push_back(seconds);
    std::printf("floor: %.1f ms  threads %u  files %zu  opened %zu  failed %zu  bytes %llu\n",
                seconds * 1000, threads, entries.size(), total.Opened, total.Failed, total.Bytes);
  }
  if (rounds > 1) std::printf("floor median: %.1f ms\n", korvane::bench::Median(times) * 1000);
  return 0;
}
