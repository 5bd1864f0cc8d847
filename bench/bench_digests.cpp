// In-memory throughput of a set of digests fed together, as the file routines
// feed them (UpdateTogether, 1 MiB updates), in every build, so that the
// Windows builds can be set side by side under Wine.
//
//   bench_digests SET [--mib N] [--rounds N] [--without FEATURE,...]
//     SET       digests joined by '+': md5, sha1, sha256, sha384, sha512
//     --mib     bytes per round in MiB (default 256)
//     --rounds  rounds; the median is printed (default 5)
//     --without our processor features to mask (MaskCpuFeatures)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "hash/HashFactory.h"
#include "hash/UpdateTogether.h"
#include "hash/blocks.h"
#include "hash/cpu.h"
#include "hash/uDigestRoutines.h"

namespace {

using korvane::bench::Clock;
constexpr size_t kUpdate = 1 << 20;

struct Named {
  const char* name;
  TDigestKind kind;
  korvane::blocks::Algo algo;
};
constexpr Named kNames[] = {
    {"md5", TDigestKind::MD5, korvane::blocks::Algo::Md5},
    {"sha1", TDigestKind::SHA1, korvane::blocks::Algo::Sha1},
    {"sha256", TDigestKind::SHA256, korvane::blocks::Algo::Sha256},
    {"sha384", TDigestKind::SHA384, korvane::blocks::Algo::Sha512},
    {"sha512", TDigestKind::SHA512, korvane::blocks::Algo::Sha512},
};

std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t at = 0;
  while (at <= text.size()) {
    const size_t end = std::min(text.find(sep, at), text.size());
    parts.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_digests SET [--mib N] [--rounds N] [--without F,...]\n");
    return 2;
  }
  int mib = 256, rounds = 5;
  for (int i = 2; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--mib")) {
      mib = std::max(1, std::atoi(argv[i + 1]));
    } else if (!std::strcmp(argv[i], "--rounds")) {
      rounds = std::max(1, std::atoi(argv[i + 1]));
    } else if (!std::strcmp(argv[i], "--without")) {
      korvane::CpuFeatures keep;
      for (const auto& f : korvane::kCpuFeatureFields) keep.*f.Field = true;
      for (const std::string& name : Split(argv[i + 1], ',')) {
        bool known = false;
        for (const auto& f : korvane::kCpuFeatureFields) {
          if (name == f.Name) keep.*f.Field = false, known = true;
        }
        if (!known) {
          std::fprintf(stderr, "bench_digests: unknown feature %s\n", name.c_str());
          return 2;
        }
      }
      korvane::MaskCpuFeatures(keep);
    }
  }
  std::vector<TDigestKind> kinds;
  std::string paths;
  for (const std::string& name : Split(argv[1], '+')) {
    const Named* found = nullptr;
    for (const Named& n : kNames) {
      if (name == n.name) found = &n;
    }
    if (found == nullptr) {
      std::fprintf(stderr, "bench_digests: unknown digest %s\n", name.c_str());
      return 2;
    }
    kinds.push_back(found->kind);
    paths += std::string(paths.empty() ? "" : " ") + name + ":" +
             korvane::blocks::ActiveName(found->algo);
  }
  std::vector<uint8_t> data(kUpdate);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 131 + (i >> 9));

  std::vector<double> seconds;
  for (int r = 0; r < rounds; ++r) {
    std::vector<std::unique_ptr<THash>> owned;
    std::vector<THash*> list;
    for (TDigestKind kind : kinds) {
      owned.push_back(MakeHash(kind));
      list.push_back(owned.back().get());
      list.back()->Init();
    }
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < mib; ++i) UpdateTogether(list.data(), list.size(), data.data(), kUpdate);
    uint8_t digest[64];
    for (THash* h : list) h->Final(digest);
    seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  std::sort(seconds.begin(), seconds.end());
  const double median = seconds[seconds.size() / 2];
  std::printf("%s  %d MiB x %d rounds  median %.3f s  %.1f MB/s\n", paths.c_str(), mib, rounds,
              median, mib * double(kUpdate) / median / 1e6);
  return 0;
}
