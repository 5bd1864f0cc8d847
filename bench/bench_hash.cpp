// Hash throughput of the program's classes beside OpenSSL's EVP digests, in
// one process: 1 MiB updates, rounds taken in turn (ours, theirs, ours...),
// medians of each side and the median of the paired ratios ours/theirs.
//
//   bench_hash              the automatic paths
//   bench_hash --portable   our portable paths forced (run it with
//                           OPENSSL_ia32cap masking OpenSSL's SIMD paths too;
//                           bench/hash.sh does both runs)
//   bench_hash --rounds N   pairs of rounds per algorithm (default 21)
//   bench_hash --without sha[,avx2...]   our processor features masked
//                           (MaskCpuFeatures), for a side-by-side run with
//                           OpenSSL's own paths masked alike (OPENSSL_ia32cap)
//
// Then the same for sets of digests of the same bytes: ours fed together
// (UpdateTogether), OpenSSL's one after another.
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "hash/UpdateTogether.h"
#include "hash/blocks.h"
#include "hash/cpu.h"
#include "hash/uMD5.h"
#include "hash/uSHA1.h"
#include "hash/uSHA256.h"
#include "hash/uSHA512.h"

namespace {

using korvane::bench::Clock;
using korvane::bench::Median;
using korvane::blocks::Algo;

constexpr uint32_t kUpdateBytes = 1 << 20;
constexpr int kUpdatesPerRound = 16;

struct Algorithm {
  const char* name;
  Algo algo;
  std::unique_ptr<THash> (*create)();
  const EVP_MD* (*evp)();
  size_t digestBytes;
};

template <class T>
std::unique_ptr<THash> Create() {
  return std::make_unique<T>();
}

const Algorithm kAlgorithms[] = {
    {"MD5", Algo::Md5, Create<TMD5>, EVP_md5, 16},
    {"SHA-1", Algo::Sha1, Create<TSHA1>, EVP_sha1, 20},
    {"SHA-256", Algo::Sha256, Create<TSHA256>, EVP_sha256, 32},
    {"SHA-384", Algo::Sha512, Create<TSHA384>, EVP_sha384, 48},
    {"SHA-512", Algo::Sha512, Create<TSHA512>, EVP_sha512, 64},
};

// Seconds for one round through our class; the digest goes to `digest`.
double RoundOurs(const Algorithm& a, const std::vector<uint8_t>& data, uint8_t* digest) {
  std::unique_ptr<THash> hash = a.create();
  const Clock::time_point start = Clock::now();
  hash->Init();
  for (int i = 0; i < kUpdatesPerRound; ++i) hash->Update(data.data(), kUpdateBytes);
  hash->Final(digest);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double RoundTheirs(const Algorithm& a, const std::vector<uint8_t>& data, uint8_t* digest) {
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  const EVP_MD* md = a.evp();
  unsigned int length = 0;
  const Clock::time_point start = Clock::now();
  if (ctx == nullptr || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1) std::abort();
  for (int i = 0; i < kUpdatesPerRound; ++i) {
    if (EVP_DigestUpdate(ctx.get(), data.data(), kUpdateBytes) != 1) std::abort();
  }
  if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) std::abort();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Several digests of the same bytes: our objects fed together through
// UpdateTogether (fused block functions where they apply) against OpenSSL's
// digests one after another, each over all the bytes.
struct Together {
  const char* name;
  std::vector<size_t> members;  // positions in kAlgorithms
};

const Together kTogether[] = {
    {"MD5+SHA-1", {0, 1}}, {"MD5+SHA-256", {0, 2}}, {"MD5+SHA-1+SHA-256", {0, 1, 2}},
    {"384+512", {3, 4}},   {"MD5+SHA-512", {0, 4}}, {"all five", {0, 1, 2, 3, 4}},
};

double RoundTogetherOurs(const Together& t, const std::vector<uint8_t>& data, uint8_t* digests) {
  std::vector<std::unique_ptr<THash>> hashes;
  std::vector<THash*> list;
  for (size_t m : t.members) {
    hashes.push_back(kAlgorithms[m].create());
    list.push_back(hashes.back().get());
  }
  const Clock::time_point start = Clock::now();
  for (THash* h : list) h->Init();
  for (int i = 0; i < kUpdatesPerRound; ++i) {
    UpdateTogether(list.data(), list.size(), data.data(), kUpdateBytes);
  }
  for (size_t k = 0; k < list.size(); ++k) list[k]->Final(digests + 64 * k);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double RoundTogetherTheirs(const Together& t, const std::vector<uint8_t>& data, uint8_t* digests) {
  double seconds = 0;
  for (size_t k = 0; k < t.members.size(); ++k) {
    seconds += RoundTheirs(kAlgorithms[t.members[k]], data, digests + 64 * k);
  }
  return seconds;
}

bool SameDigests(const Together& t, const uint8_t* ours, const uint8_t* theirs) {
  for (size_t k = 0; k < t.members.size(); ++k) {
    if (std::memcmp(ours + 64 * k, theirs + 64 * k, kAlgorithms[t.members[k]].digestBytes) != 0) {
      return false;
    }
  }
  return true;
}

// Clears each feature named in the comma-separated list; false for a name
// that is not one.
bool MaskFeatures(const std::string& names) {
  korvane::CpuFeatures keep;
  for (const auto& f : korvane::kCpuFeatureFields) keep.*f.Field = true;
  size_t at = 0;
  while (at <= names.size()) {
    const size_t comma = std::min(names.find(',', at), names.size());
    const std::string name = names.substr(at, comma - at);
    bool known = false;
    for (const auto& f : korvane::kCpuFeatureFields) {
      if (name == f.Name) {
        keep.*f.Field = false;
        known = true;
      }
    }
    if (!known) return false;
    at = comma + 1;
  }
  korvane::MaskCpuFeatures(keep);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool portable = false;
  int rounds = 21;
  const char* without = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--portable") == 0) {
      portable = true;
    } else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--without") == 0 && i + 1 < argc) {
      without = argv[++i];
      if (!MaskFeatures(without)) {
        std::fprintf(stderr, "%s: unknown feature in %s\n", argv[0], without);
        return 2;
      }
    } else {
      std::fprintf(stderr, "usage: %s [--portable] [--rounds N] [--without FEATURE,...]\n",
                   argv[0]);
      return 2;
    }
  }
  if (portable) {
    for (Algo algo : {Algo::Md5, Algo::Sha1, Algo::Sha256, Algo::Sha512}) {
      korvane::blocks::Force(algo, korvane::blocks::Impl::Portable);
    }
  }
  const char* mask = std::getenv("OPENSSL_ia32cap");
  std::printf("%s paths%s%s; OPENSSL_ia32cap=%s; %d x %u-byte updates per round, %d pairs\n",
              portable ? "portable" : "automatic", without != nullptr ? " without " : "",
              without != nullptr ? without : "", mask != nullptr ? mask : "(unset)",
              kUpdatesPerRound, kUpdateBytes, rounds);
  std::printf("%-8s %-10s %10s %10s %7s\n", "", "our path", "ours MB/s", "OpenSSL", "ratio");

  std::vector<uint8_t> data(kUpdateBytes);
  std::mt19937 rng(1);
  for (auto& b : data) b = static_cast<uint8_t>(rng());
  const double megabytes = double(kUpdateBytes) * kUpdatesPerRound / 1e6;

  int mismatches = 0;
  for (const Algorithm& a : kAlgorithms) {
    uint8_t ours[64];
    uint8_t theirs[64];
    // One warm-up pair, which also checks that both sides agree.
    RoundOurs(a, data, ours);
    RoundTheirs(a, data, theirs);
    if (std::memcmp(ours, theirs, a.digestBytes) != 0) {
      std::printf("%-8s DIGESTS DIFFER\n", a.name);
      ++mismatches;
      continue;
    }
    std::vector<double> oursTimes, theirsTimes, ratios;
    for (int r = 0; r < rounds; ++r) {
      const double t0 = RoundOurs(a, data, ours);
      const double t1 = RoundTheirs(a, data, theirs);
      oursTimes.push_back(t0);
      theirsTimes.push_back(t1);
      ratios.push_back(t1 / t0);
    }
    std::printf("%-8s %-10s %10.0f %10.0f %7.3f\n", a.name, korvane::blocks::ActiveName(a.algo),
                megabytes / Median(oursTimes), megabytes / Median(theirsTimes), Median(ratios));
  }
  std::printf("\nseveral digests of the same bytes (ours together, OpenSSL one after another)\n");
  for (const Together& t : kTogether) {
    uint8_t ours[5 * 64];
    uint8_t theirs[5 * 64];
    RoundTogetherOurs(t, data, ours);
    RoundTogetherTheirs(t, data, theirs);
    if (!SameDigests(t, ours, theirs)) {
      std::printf("%-18s DIGESTS DIFFER\n", t.name);
      ++mismatches;
      continue;
    }
    std::vector<double> oursTimes, theirsTimes, ratios;
    for (int r = 0; r < rounds; ++r) {
      const double t0 = RoundTogetherOurs(t, data, ours);
      const double t1 = RoundTogetherTheirs(t, data, theirs);
      oursTimes.push_back(t0);
      theirsTimes.push_back(t1);
      ratios.push_back(t1 / t0);
    }
    std::printf("%-18s %10.0f %10.0f %7.3f  (MB/s of input, all its digests)\n", t.name,
                megabytes / Median(oursTimes), megabytes / Median(theirsTimes), Median(ratios));
  }
  return mismatches == 0 ? 0 : 1;
}
