// Run-time choice of the block functions. Each algorithm has a table of the
// paths this build has: the portable one first, then the accelerated ones in
// the order in which they are wanted, each with what it needs of the
// processor. The automatic choice is the first accelerated path that the
// processor can run, else the portable one. The choice is kept in one atomic
// pointer per algorithm, so hash objects on any thread read it cheaply and a
// forced choice reaches every later reader.
#include <array>
#include <atomic>

#include "hash/blocks.h"
#include "hash/cpu.h"
#include "hash/xxh3.h"

namespace korvane::blocks {

namespace {

#if defined(__x86_64__) || defined(__i386__)
#define KORVANE_X86 1
#endif

using Needs = bool (*)(const CpuFeatures&);

constexpr Needs kAlways = [](const CpuFeatures&) { return true; };
constexpr Needs kShaNi = [](const CpuFeatures& c) { return c.Sha && c.Ssse3 && c.Sse41; };
// The rounds use rorx (BMI2).
constexpr Needs kAvx2Bmi2 = [](const CpuFeatures& c) { return c.Avx2 && c.Bmi2; };
constexpr Needs kSsse3 = [](const CpuFeatures& c) { return c.Ssse3; };
constexpr Needs kAvx2 = [](const CpuFeatures& c) { return c.Avx2; };
constexpr Needs kSse2 = [](const CpuFeatures& c) { return c.Sse2; };

template <class Fn>
struct Path {
  const char* Name;
  Fn Function;  // null where switched off at compile time
  Needs Runs;
};

// What the algorithm-independent entry points ask of a slot, whatever its
// function type.
class AnySlot {
 public:
  virtual size_t Count() const = 0;
  virtual const char* Name(size_t i) const = 0;
  virtual bool Runnable(size_t i) const = 0;
  virtual bool AnyAccelerated() const = 0;
  virtual bool ForceIndex(size_t i) = 0;
  virtual bool Force(Impl impl) = 0;
  virtual const char* ActiveName() = 0;
  virtual bool ActiveIs(size_t i) = 0;

 protected:
  constexpr AnySlot() = default;
  ~AnySlot() = default;
};

template <class Fn, size_t N>
class Slot final : public AnySlot {
 public:
  constexpr explicit Slot(const std::array<Path<Fn>, N>& paths) : paths_(paths), active_(nullptr) {}

  size_t Count() const override { return N; }
  const char* Name(size_t i) const override { return i < N ? paths_[i].Name : nullptr; }
  bool Runnable(size_t i) const override {
    return i < N && paths_[i].Function != nullptr && paths_[i].Runs(Cpu());
  }

  bool AnyAccelerated() const override {
    for (size_t i = 1; i < N; ++i) {
      if (Runnable(i)) return true;
    }
    return false;
  }

  Fn Active() {
    Fn fn = active_.load(std::memory_order_relaxed);
    if (fn == nullptr) {
      // First reader: settle the automatic choice unless a forced one came first.
      Fn expected = nullptr;
      fn = Automatic();
      if (!active_.compare_exchange_strong(expected, fn, std::memory_order_relaxed)) {
        fn = expected;
      }
    }
    return fn;
  }

  bool ForceIndex(size_t i) override {
    if (!Runnable(i)) return false;
    active_.store(paths_[i].Function, std::memory_order_relaxed);
    return true;
  }

  bool Force(Impl impl) override {
    switch (impl) {
      case Impl::Auto:
        active_.store(Automatic(), std::memory_order_relaxed);
        return true;
      case Impl::Portable:
        return ForceIndex(0);
      case Impl::Accelerated:
        for (size_t i = 1; i < N; ++i) {
          if (Runnable(i)) return ForceIndex(i);
        }
        return false;
    }
    return false;
  }

  const char* ActiveName() override {
    const Fn fn = Active();
    for (const Path<Fn>& p : paths_) {
      if (p.Function == fn) return p.Name;
    }
    return "";
  }

  // Whether the active function is path `i`'s.
  bool ActiveIs(size_t i) override {
    return paths_[i].Function != nullptr && Active() == paths_[i].Function;
  }

 private:
  Fn Automatic() const {
    for (size_t i = 1; i < N; ++i) {
      if (Runnable(i)) return paths_[i].Function;
    }
    return paths_[0].Function;
  }

  std::array<Path<Fn>, N> paths_;
  std::atomic<Fn> active_;
};

// Each accelerated function, or null where it is switched off.
#if defined(KORVANE_X86) && !defined(KORVANE_NO_MD5_FAST)
constexpr Md5Fn kMd5Fast = Md5Fast;
#else
constexpr Md5Fn kMd5Fast = nullptr;
#endif
#if defined(KORVANE_X86) && !defined(KORVANE_NO_SHA_NI)
constexpr Sha1Fn kSha1ShaNi = Sha1ShaNi;
constexpr Sha256Fn kSha256ShaNi = Sha256ShaNi;
#else
constexpr Sha1Fn kSha1ShaNi = nullptr;
constexpr Sha256Fn kSha256ShaNi = nullptr;
#endif
#if defined(KORVANE_X86) && !defined(KORVANE_NO_AVX2) && !defined(KORVANE_NO_SHA1_AVX2)
constexpr Sha1Fn kSha1Avx2 = Sha1Avx2;
#else
constexpr Sha1Fn kSha1Avx2 = nullptr;
#endif
#if defined(KORVANE_X86) && !defined(KORVANE_NO_SSSE3) && !defined(KORVANE_NO_SHA1_SSSE3)
constexpr Sha1Fn kSha1Ssse3 = Sha1Ssse3;
#else
constexpr Sha1Fn kSha1Ssse3 = nullptr;
#endif
#if defined(KORVANE_X86) && !defined(KORVANE_NO_AVX2) && !defined(KORVANE_NO_SHA256_AVX2)
constexpr Sha256Fn kSha256Avx2 = Sha256Avx2;
#else
constexpr Sha256Fn kSha256Avx2 = nullptr;
#endif
#if defined(KORVANE_X86) && !defined(KORVANE_NO_SSSE3) && !defined(KORVANE_NO_SHA256_SSSE3)
constexpr Sha256Fn kSha256Ssse3 = Sha256Ssse3;
#else
constexpr Sha256Fn kSha256Ssse3 = nullptr;
#endif
#if defined(KORVANE_X86) && !defined(KORVANE_NO_AVX2)
constexpr Sha512Fn kSha512Avx2 = Sha512Avx2;
#else
constexpr Sha512Fn kSha512Avx2 = nullptr;
#endif
#if defined(KORVANE_X86) && !defined(KORVANE_NO_SHA_NI) && !defined(KORVANE_NO_INTERLEAVED)
constexpr InterleavedFn kInterleaved = Md5Sha1Sha256Interleaved;
constexpr bool kHasInterleaved = true;
#else
constexpr InterleavedFn kInterleaved = nullptr;
constexpr bool kHasInterleaved = false;
#endif
#if defined(KORVANE_X86) && !defined(KORVANE_NO_AVX2) && !defined(KORVANE_NO_FUSED_SHA512)
constexpr Sha512PairFn kSha512Pair = Sha384And512Avx2;
constexpr Sha512Fn kSha512Vector = Sha512VectorAvx2;
constexpr bool kHasSha512Pair = true;
#else
constexpr Sha512PairFn kSha512Pair = nullptr;
constexpr Sha512Fn kSha512Vector = nullptr;
constexpr bool kHasSha512Pair = false;
#endif

#if defined(KORVANE_X86) && !defined(KORVANE_NO_AVX2) && !defined(KORVANE_NO_XXH3_AVX2)
constexpr Xxh3Fn kXxh3Avx2Fns = &kXxh3Avx2;
#else
constexpr Xxh3Fn kXxh3Avx2Fns = nullptr;
#endif
#if defined(KORVANE_X86) && !defined(KORVANE_NO_XXH3_SSE2)
constexpr Xxh3Fn kXxh3Sse2Fns = &kXxh3Sse2;
#else
constexpr Xxh3Fn kXxh3Sse2Fns = nullptr;
#endif

// Index 1 of the SHA-1 and SHA-256 tables is the SHA-extension path, which
// the interleaved kernel stands in for. Both accelerated SHA-512 paths need
// AVX2, as the paired kernel does.
constexpr size_t kShaNiIndex = 1;

constinit Slot<Md5Fn, 2> md5Slot({{
    {"portable", Md5Portable, kAlways},
    {"scheduled", kMd5Fast, kAlways},
}});
constinit Slot<Sha1Fn, 4> sha1Slot({{
    {"portable", Sha1Portable, kAlways},
    {"sha-ni", kSha1ShaNi, kShaNi},
    {"avx2", kSha1Avx2, kAvx2Bmi2},
    {"ssse3", kSha1Ssse3, kSsse3},
}});
constinit Slot<Sha256Fn, 4> sha256Slot({{
    {"portable", Sha256Portable, kAlways},
    {"sha-ni", kSha256ShaNi, kShaNi},
    {"avx2", kSha256Avx2, kAvx2Bmi2},
    {"ssse3", kSha256Ssse3, kSsse3},
}});
// SHA-512 works on 64-bit words. Where the build has 64-bit integer
// registers, the scalar rounds beside the AVX2 schedule come first; a 32-bit
// build would split every word over two registers and runs the rounds in the
// vector registers instead.
#if defined(__x86_64__)
constinit Slot<Sha512Fn, 3> sha512Slot({{
    {"portable", Sha512Portable, kAlways},
    {"avx2", kSha512Avx2, kAvx2Bmi2},
    {"avx2-vector", kSha512Vector, kAvx2},
}});
#else
constinit Slot<Sha512Fn, 3> sha512Slot({{
    {"portable", Sha512Portable, kAlways},
    {"avx2-vector", kSha512Vector, kAvx2},
    {"avx2", kSha512Avx2, kAvx2Bmi2},
}});
#endif

// XXH3's paths are the header's own: its scalar code, and its SSE2 and AVX2
// accumulation loops.
constinit Slot<Xxh3Fn, 3> xxh3Slot({{
    {"scalar", &kXxh3Scalar, kAlways},
    {"avx2", kXxh3Avx2Fns, kAvx2},
    {"sse2", kXxh3Sse2Fns, kSse2},
}});

// One row per algorithm, in the order of Algo: its slot, and whether a fused
// function may stand in for its active one.
struct Row {
  AnySlot* Slot;
  bool (*FusedUsable)();
};

constexpr Row kRows[] = {
    // MD5 joins the SHA-extension kernel, so it needs what that needs.
    {&md5Slot,
     [] { return kHasInterleaved && md5Slot.ActiveIs(1) && sha1Slot.Runnable(kShaNiIndex); }},
    {&sha1Slot, [] { return kHasInterleaved && sha1Slot.ActiveIs(kShaNiIndex); }},
    {&sha256Slot, [] { return kHasInterleaved && sha256Slot.ActiveIs(kShaNiIndex); }},
    {&sha512Slot,
     [] { return kHasSha512Pair && (sha512Slot.ActiveIs(1) || sha512Slot.ActiveIs(2)); }},
    {&xxh3Slot, [] { return false; }},
};

static_assert(std::size(kRows) == static_cast<size_t>(Algo::Xxh3) + 1);

const Row& RowOf(Algo algo) { return kRows[static_cast<size_t>(algo)]; }

}  // namespace

bool AcceleratedAvailable(Algo algo) { return RowOf(algo).Slot->AnyAccelerated(); }

bool Force(Algo algo, Impl impl) { return RowOf(algo).Slot->Force(impl); }

size_t PathCount(Algo algo) { return RowOf(algo).Slot->Count(); }

const char* PathName(Algo algo, size_t index) { return RowOf(algo).Slot->Name(index); }

bool PathRunnable(Algo algo, size_t index) { return RowOf(algo).Slot->Runnable(index); }

bool ForcePath(Algo algo, size_t index) { return RowOf(algo).Slot->ForceIndex(index); }

void SettleAutomatic() {
  for (const Row& row : kRows) row.Slot->Force(Impl::Auto);
}

bool FusedUsable(Algo algo) { return RowOf(algo).FusedUsable(); }

InterleavedFn CompiledInterleaved() { return kInterleaved; }
Sha512PairFn CompiledSha512Pair() { return kSha512Pair; }

Md5Fn ActiveMd5() { return md5Slot.Active(); }
Sha1Fn ActiveSha1() { return sha1Slot.Active(); }
Sha256Fn ActiveSha256() { return sha256Slot.Active(); }
Sha512Fn ActiveSha512() { return sha512Slot.Active(); }
Xxh3Fn ActiveXxh3() { return xxh3Slot.Active(); }

const char* ActiveName(Algo algo) { return RowOf(algo).Slot->ActiveName(); }

}  // namespace korvane::blocks
