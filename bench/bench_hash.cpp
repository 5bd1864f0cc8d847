// Hash throughput of the program's classes beside OpenSSL's EVP digests, in
// one process: 1 MiB updates, rounds taken in turn (ours, theirs, ours...),
// medians of each side and the median of the paired ratios ours/theirs.
//
//   bench_hash              the automatic paths
//   bench_hash --portable   our portable paths forced (run it with
//                           OPENSSL_ia32cap masking OpenSSL's SIMD paths too;
//                           bench/hash.sh does both runs)
//   bench_hash --rounds N   pairs of rounds per algorithm (default 21)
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

#include "hash/blocks.h"
#include "hash/uMD5.h"
#include "hash/uSHA1.h"
#include "hash/uSHA256.h"
#include "hash/uSHA512.h"

namespace {

using Clock = std::chrono::steady_clock;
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

// SHA-384 and SHA-512 of the same bytes: our fused block function on the raw
// blocks (no padding: the rounds are whole blocks) against OpenSSL's two
// digests. The starting values do not change the speed.
double RoundFusedOurs(const std::vector<uint8_t>& data) {
  uint64_t s384[8] = {}, s512[8] = {};
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < kUpdatesPerRound; ++i) {
    korvane::blocks::Sha384And512Avx2(s384, s512, data.data(), kUpdateBytes / 128);
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double RoundFusedTheirs(const std::vector<uint8_t>& data) {
  uint8_t digest[64];
  const Algorithm sha384{"", Algo::Sha512, nullptr, EVP_sha384, 48};
  const Algorithm sha512{"", Algo::Sha512, nullptr, EVP_sha512, 64};
  return RoundTheirs(sha384, data, digest) + RoundTheirs(sha512, data, digest);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 != 0 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool portable = false;
  int rounds = 21;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--portable") == 0) {
      portable = true;
    } else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: %s [--portable] [--rounds N]\n", argv[0]);
      return 2;
    }
  }
  if (portable) {
    for (Algo algo : {Algo::Md5, Algo::Sha1, Algo::Sha256, Algo::Sha512}) {
      korvane::blocks::Force(algo, korvane::blocks::Impl::Portable);
    }
  }
  const char* mask = std::getenv("OPENSSL_ia32cap");
  std::printf("%s paths; OPENSSL_ia32cap=%s; %d x %u-byte updates per round, %d pairs\n",
              portable ? "portable" : "automatic", mask != nullptr ? mask : "(unset)",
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
  if (!portable && korvane::blocks::AcceleratedAvailable(Algo::Sha512)) {
    std::vector<double> oursTimes, theirsTimes, ratios;
    RoundFusedOurs(data);
    for (int r = 0; r < rounds; ++r) {
      const double t0 = RoundFusedOurs(data);
      const double t1 = RoundFusedTheirs(data);
      oursTimes.push_back(t0);
      theirsTimes.push_back(t1);
      ratios.push_back(t1 / t0);
    }
    std::printf("%-8s %-10s %10.0f %10.0f %7.3f  (both digests of every byte)\n", "384+512",
                "fused", megabytes / Median(oursTimes), megabytes / Median(theirsTimes),
                Median(ratios));
  }
  return mismatches == 0 ? 0 : 1;
}
