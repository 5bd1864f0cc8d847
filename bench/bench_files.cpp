// Whole-file digests: GenerateFileChecksums over mapped 1 MiB views, beside
// the same five hash objects fed the same bytes from memory, in one process,
// rounds taken in turn (file, memory, file, memory...), medians of each side.
//
//   bench_files FILE [--rounds N] [--md5-only]
//   bench_files --once FILE [--md5-only]   one GenerateFileChecksums call that
//                                          prints the tagged text (for timing
//                                          as a whole command)
//   bench_files --once FILE --kinds md5,sha512 [--threads]
//       the digest loop over the file's views with the kinds named (md5,
//       sha1, sha256, sha384, sha512), on one thread or, with --threads,
//       spread over the threads the processors allow (up to three); prints
//       the digest texts
// Paths are UTF-8. Read the file once before, so it sits in the page cache.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "hash/DigestCrew.h"
#include "hash/FileDigest.h"
#include "hash/UpdateTogether.h"
#include "hash/uDigestRoutines.h"
#include "hash/uMD5.h"
#include "hash/uSHA1.h"
#include "hash/uSHA256.h"
#include "hash/uSHA512.h"
#include "win32/FileViews.h"
#include "win32/StringConv.h"

namespace {

using korvane::bench::Clock;
using korvane::bench::Median;
constexpr size_t kView = 1048576;

std::vector<uint8_t> ReadWhole(const char* path) {
  std::vector<uint8_t> data;
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path, "rb"), std::fclose);
  if (!f) return data;
  uint8_t chunk[1 << 16];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0;)
    data.insert(data.end(), chunk, chunk + n);
  return data;
}

// The same objects that GenerateFileChecksums makes, fed from memory in views
// of the same size, together, as it feeds them.
std::wstring HashInMemory(const std::vector<uint8_t>& data, bool md5Only) {
  std::vector<std::unique_ptr<THash>> hashes;
  hashes.push_back(std::make_unique<TMD5>());
  if (!md5Only) {
    hashes.push_back(std::make_unique<TSHA1>());
    hashes.push_back(std::make_unique<TSHA256>());
    hashes.push_back(std::make_unique<TSHA384>());
    hashes.push_back(std::make_unique<TSHA512>());
  }
  THash* objects[5] = {};
  for (size_t i = 0; i < hashes.size(); ++i) {
    hashes[i]->Init();
    objects[i] = hashes[i].get();
  }
  for (size_t off = 0; off < data.size(); off += kView) {
    const auto n = static_cast<uint32_t>(std::min(kView, data.size() - off));
    UpdateTogether(objects, hashes.size(), data.data() + off, n);
  }
  std::wstring text;
  uint8_t digest[64];
  for (auto& h : hashes) {
    h->Final(digest);
    text += DigestToHex(digest, 16);  // enough to keep the work observable
  }
  return text;
}

// "md5,sha512" as a set of kinds; empty when a name is unknown.
bool ParseKinds(const char* list, TDigestSet& kinds) {
  static const char* const kNames[] = {"md5", "sha1", "sha256", "sha384", "sha512"};
  kinds = {};
  std::string rest = list;
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    const std::string name = rest.substr(0, comma);
    rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
    bool known = false;
    for (size_t i = 0; i < kDigestKinds; ++i) {
      if (name == kNames[i]) kinds[i] = known = true;
    }
    if (!known) return false;
  }
  return true;
}

// The digest loop over the mapped file, as the File Checksum tab runs it
// without its pauses.
int DigestLoopOnce(const std::wstring& path, const TDigestSet& kinds, bool threads) {
  korvane::MappedFile file;
  if (!file.Open(path) || !file.Map()) return 1;
  korvane::FileDigestHooks none;
  korvane::DigestCrew crew;
  const korvane::FileDigests got =
      korvane::DigestMappedFile(file, kinds, none, threads ? &crew : nullptr);
  for (const auto& digest : got.Digests) {
    if (digest) std::printf("%s\n", korvane::WideToUtf8(digest->Hex()).c_str());
  }
  return got.End == korvane::FileDigestEnd::Complete ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  bool once = false, md5Only = false, threads = false, kindsGiven = false;
  TDigestSet kinds{};
  int rounds = 7;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--once"))
      once = true;
    else if (!std::strcmp(argv[i], "--md5-only"))
      md5Only = true;
    else if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc)
      rounds = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--threads"))
      threads = true;
    else if (!std::strcmp(argv[i], "--kinds") && i + 1 < argc)
      kindsGiven = ParseKinds(argv[++i], kinds);
    else
      path = argv[i];
  }
  if (once && kindsGiven && path) return DigestLoopOnce(korvane::Utf8ToWide(path), kinds, threads);
  if (!path) {
    std::fprintf(stderr, "usage: bench_files [--once] [--rounds N] [--md5-only] FILE\n");
    return 2;
  }
  const std::wstring wpath = korvane::Utf8ToWide(path);
  const int32_t sha = md5Only ? 0 : -1;
  if (once) {
    const auto r = GenerateFileChecksums(wpath, sha, sha, sha, sha);
    std::printf("%s\n", korvane::WideToUtf8(r.Text).c_str());
    return r.Text.empty() ? 1 : 0;
  }

  const std::vector<uint8_t> data = ReadWhole(path);
  if (data.empty()) {
    std::fprintf(stderr, "bench_files: cannot read %s\n", path);
    return 1;
  }
  const double mib = static_cast<double>(data.size()) / (1 << 20);
  std::vector<double> fileTimes, memTimes, ratios;
  for (int r = 0; r < rounds; ++r) {
    auto t0 = Clock::now();
    const auto result = GenerateFileChecksums(wpath, sha, sha, sha, sha);
    auto t1 = Clock::now();
    const std::wstring mem = HashInMemory(data, md5Only);
    auto t2 = Clock::now();
    if (result.Text.empty() || mem.empty()) return 1;
    const double f = std::chrono::duration<double>(t1 - t0).count();
    const double m = std::chrono::duration<double>(t2 - t1).count();
    fileTimes.push_back(f);
    memTimes.push_back(m);
    ratios.push_back(m / f);
  }
  const double f = Median(fileTimes), m = Median(memTimes);
  std::printf("%s, %.0f MiB, %d rounds\n", md5Only ? "MD5" : "all five", mib, rounds);
  std::printf("  GenerateFileChecksums (1 MiB views): %8.3f s  %8.1f MiB/s\n", f, mib / f);
  std::printf("  same objects from memory:            %8.3f s  %8.1f MiB/s\n", m, mib / m);
  std::printf("  file rate / memory rate (median of pairs): %.3f\n", Median(ratios));
  return 0;
}
