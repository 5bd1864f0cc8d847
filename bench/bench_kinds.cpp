// Throughput of the hash classes of the newer kinds (SHA3-256, SHA3-512,
// BLAKE3, XXH3-128, CRC32) on one thread, in every build (the Windows ones
// under Wine), for setting beside their peers (bench/kinds.py) and the two
// Windows builds beside each other.
//
//   bench_kinds KIND [--mib N] [--block BYTES] [--rounds R] [--path NAME]
//       in memory: N MiB (default 1024) as digests of BYTES each (default
//       1 MiB, as `openssl speed -bytes 1048576` and `xxhsum -b` measure),
//       fed in one Update each, R rounds (default 5)
//   bench_kinds KIND --file PATH [--rounds R]
//       one digest of the whole file, read through a mapped view natively
//       (as b3sum does) and in 1 MiB reads elsewhere
//
// KIND is sha3-256, sha3-512, blake3, xxh3-128 or crc32. --path forces one
// XXH3 path (scalar, sse2, avx2). Prints one line per round, "seconds MB/s",
// then "median MB/s" and the digest of the last round.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "hash/blocks.h"
#include "hash/uBLAKE3.h"
#include "hash/uCRC32.h"
#include "hash/uSHA3.h"
#include "hash/uXXH3.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using korvane::bench::Clock;
using korvane::bench::Median;
using korvane::bench::Seconds;

std::unique_ptr<THash> Create(const std::string& kind) {
  if (kind == "sha3-256") return std::make_unique<TSHA3_256>();
  if (kind == "sha3-512") return std::make_unique<TSHA3_512>();
  if (kind == "blake3") return std::make_unique<TBLAKE3>();
  if (kind == "xxh3-128") return std::make_unique<TXXH3_128>();
  if (kind == "crc32") return std::make_unique<TCRC32>();
  return nullptr;
}

// Feeds Size bytes in Update calls of at most 1 GiB (Update takes 32 bits).
void Feed(THash& hash, const uint8_t* data, size_t size) {
  for (size_t at = 0; at < size;) {
    const size_t n = std::min<size_t>(size - at, size_t{1} << 30);
    hash.Update(data + at, static_cast<uint32_t>(n));
    at += n;
  }
}

// The bytes of a file, for as long as the object lives.
class FileBytes {
 public:
  explicit FileBytes(const std::string& path) {
#ifndef _WIN32
    fd_ = ::open(path.c_str(), O_RDONLY);
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return;
    size_ = static_cast<size_t>(st.st_size);
    if (size_ == 0) return;
    void* view = ::mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd_, 0);
    if (view != MAP_FAILED) view_ = static_cast<const uint8_t*>(view);
#else
    path_ = path;
#endif
  }
  ~FileBytes() {
#ifndef _WIN32
    if (view_ != nullptr) ::munmap(const_cast<uint8_t*>(view_), size_);
    if (fd_ >= 0) ::close(fd_);
#endif
  }
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  bool Digest(THash& hash) {
    hash.Init();
#ifndef _WIN32
    if (view_ == nullptr && size_ != 0) return false;
    Feed(hash, view_, size_);
#else
    std::ifstream in(path_, std::ios::binary);
    if (!in) return false;
    std::vector<char> buffer(size_t{1} << 20);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
      hash.Update(buffer.data(), static_cast<uint32_t>(in.gcount()));
#endif
    return true;
  }

 private:
#ifndef _WIN32
  int fd_ = -1;
  size_t size_ = 0;
  const uint8_t* view_ = nullptr;
#else
  std::string path_;
#endif
};

size_t FileSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return in ? static_cast<size_t>(in.tellg()) : 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: bench_kinds sha3-256|sha3-512|blake3|xxh3-128|crc32 [--mib N] "
               "[--block BYTES] [--rounds R] [--path scalar|sse2|avx2] [--file PATH]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string kind = argv[1];
  if (Create(kind) == nullptr) return Usage();
  size_t mib = 1024, block = size_t{1} << 20;
  int rounds = 5;
  std::string file, path;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--mib") {
      mib = std::strtoul(argv[i + 1], nullptr, 10);
    } else if (option == "--block") {
      block = std::strtoul(argv[i + 1], nullptr, 10);
    } else if (option == "--rounds") {
      rounds = std::atoi(argv[i + 1]);
    } else if (option == "--file") {
      file = argv[i + 1];
    } else if (option == "--path") {
      path = argv[i + 1];
    } else {
      return Usage();
    }
  }
  if (!path.empty()) {
    using korvane::blocks::Algo;
    bool forced = false;
    for (size_t p = 0; p < korvane::blocks::PathCount(Algo::Xxh3); ++p) {
      if (path == korvane::blocks::PathName(Algo::Xxh3, p))
        forced = korvane::blocks::ForcePath(Algo::Xxh3, p);
    }
    if (!forced) {
      std::fprintf(stderr, "bench_kinds: no runnable XXH3 path %s\n", path.c_str());
      return 2;
    }
  }
  if (block == 0 || rounds < 1) return Usage();

  std::unique_ptr<THash> hash = Create(kind);
  std::vector<uint8_t> digest(static_cast<size_t>(hash->HashSize()) / 8);
  std::vector<double> rates;
  std::unique_ptr<FileBytes> bytes;
  std::vector<uint8_t> data;
  size_t total = 0;
  if (!file.empty()) {
    bytes = std::make_unique<FileBytes>(file);
    total = FileSize(file);
  } else {
    data.resize(block);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i % 251);
    total = std::max<size_t>(1, (mib << 20) / block) * block;
  }
  for (int r = 0; r < rounds; ++r) {
    const Clock::time_point start = Clock::now();
    if (bytes != nullptr) {
      if (!bytes->Digest(*hash)) {
        std::fprintf(stderr, "bench_kinds: cannot read %s\n", file.c_str());
        return 1;
      }
      hash->Final(digest.data());
    } else {
      for (size_t at = 0; at < total; at += block) {
        hash->Init();
        Feed(*hash, data.data(), block);
        hash->Final(digest.data());
      }
    }
    const double seconds = Seconds(start, Clock::now());
    rates.push_back(static_cast<double>(total) / seconds / 1e6);
    std::printf("%.4f %.1f\n", seconds, rates.back());
  }
  std::printf("median %.1f MB/s, %s\n", Median(rates),
              kind == "xxh3-128" ? korvane::blocks::ActiveName(korvane::blocks::Algo::Xxh3) : "");
  std::wprintf(L"digest %ls\n", DigestToHex(digest.data(), digest.size()).c_str());
  return 0;
}
