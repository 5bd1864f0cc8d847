// Run-time choice of the block functions: the accelerated path where it is
// compiled in and the processor can run it, otherwise the portable one. The
// choice is kept in one atomic pointer per algorithm, so hash objects on any
// thread read it cheaply and a forced choice reaches every later reader.
#include <atomic>

#include "hash/blocks.h"
#include "hash/cpu.h"

namespace korvane::blocks {

namespace {

#if defined(__x86_64__) || defined(__i386__)
#define KORVANE_X86 1
#endif

#if defined(KORVANE_X86) && !defined(KORVANE_NO_MD5_FAST)
constexpr Md5Fn kMd5Fast = Md5Fast;
#else
constexpr Md5Fn kMd5Fast = nullptr;
#endif
#if defined(KORVANE_X86) && !defined(KORVANE_NO_SHA_NI)
constexpr Sha1Fn kSha1Fast = Sha1ShaNi;
constexpr Sha256Fn kSha256Fast = Sha256ShaNi;
#else
constexpr Sha1Fn kSha1Fast = nullptr;
constexpr Sha256Fn kSha256Fast = nullptr;
#endif
#if defined(KORVANE_X86) && !defined(KORVANE_NO_AVX2)
constexpr Sha512Fn kSha512Fast = Sha512Avx2;
#else
constexpr Sha512Fn kSha512Fast = nullptr;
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
constexpr bool kHasSha512Pair = true;
#else
constexpr Sha512PairFn kSha512Pair = nullptr;
constexpr bool kHasSha512Pair = false;
#endif

bool ProcessorCanRun(Algo algo) {
  const CpuFeatures& cpu = Cpu();
  switch (algo) {
    case Algo::Md5:
      return true;  // plain x86 integer code
    case Algo::Sha1:
    case Algo::Sha256:
      return cpu.Sha && cpu.Ssse3 && cpu.Sse41;
    case Algo::Sha512:
      return cpu.Avx2 && cpu.Bmi2;  // the rounds use rorx
  }
  return false;
}

template <class Fn>
class Slot {
 public:
  constexpr Slot(Algo algo, Fn portable, Fn fast, const char* fastName)
      : algo_(algo), portable_(portable), fast_(fast), fastName_(fastName), active_(nullptr) {}

  bool Available() const { return fast_ != nullptr && ProcessorCanRun(algo_); }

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

  bool Force(Impl impl) {
    switch (impl) {
      case Impl::Auto:
        active_.store(Automatic(), std::memory_order_relaxed);
        return true;
      case Impl::Portable:
        active_.store(portable_, std::memory_order_relaxed);
        return true;
      case Impl::Accelerated:
        if (!Available()) return false;
        active_.store(fast_, std::memory_order_relaxed);
        return true;
    }
    return false;
  }

  const char* Name() { return Active() == portable_ ? "portable" : fastName_; }

  bool ActiveIsFast() { return fast_ != nullptr && Active() == fast_; }

 private:
  Fn Automatic() const { return Available() ? fast_ : portable_; }

  Algo algo_;
  Fn portable_;
  Fn fast_;
  const char* fastName_;
  std::atomic<Fn> active_;
};

constinit Slot<Md5Fn> md5Slot(Algo::Md5, Md5Portable, kMd5Fast, "scheduled");
constinit Slot<Sha1Fn> sha1Slot(Algo::Sha1, Sha1Portable, kSha1Fast, "sha-ni");
constinit Slot<Sha256Fn> sha256Slot(Algo::Sha256, Sha256Portable, kSha256Fast, "sha-ni");
constinit Slot<Sha512Fn> sha512Slot(Algo::Sha512, Sha512Portable, kSha512Fast, "avx2");

}  // namespace

bool AcceleratedAvailable(Algo algo) {
  switch (algo) {
    case Algo::Md5:
      return md5Slot.Available();
    case Algo::Sha1:
      return sha1Slot.Available();
    case Algo::Sha256:
      return sha256Slot.Available();
    case Algo::Sha512:
      return sha512Slot.Available();
  }
  return false;
}

bool Force(Algo algo, Impl impl) {
  switch (algo) {
    case Algo::Md5:
      return md5Slot.Force(impl);
    case Algo::Sha1:
      return sha1Slot.Force(impl);
    case Algo::Sha256:
      return sha256Slot.Force(impl);
    case Algo::Sha512:
      return sha512Slot.Force(impl);
  }
  return false;
}

void SettleAutomatic() {
  for (Algo algo : {Algo::Md5, Algo::Sha1, Algo::Sha256, Algo::Sha512}) Force(algo, Impl::Auto);
}

bool FusedUsable(Algo algo) {
  switch (algo) {
    case Algo::Md5:
      // MD5 joins the SHA-extension kernel, so it needs what that needs.
      return kHasInterleaved && md5Slot.ActiveIsFast() && ProcessorCanRun(Algo::Sha1);
    case Algo::Sha1:
      return kHasInterleaved && sha1Slot.ActiveIsFast();
    case Algo::Sha256:
      return kHasInterleaved && sha256Slot.ActiveIsFast();
    case Algo::Sha512:
      return kHasSha512Pair && sha512Slot.ActiveIsFast();
  }
  return false;
}

InterleavedFn CompiledInterleaved() { return kInterleaved; }
Sha512PairFn CompiledSha512Pair() { return kSha512Pair; }

Md5Fn ActiveMd5() { return md5Slot.Active(); }
Sha1Fn ActiveSha1() { return sha1Slot.Active(); }
Sha256Fn ActiveSha256() { return sha256Slot.Active(); }
Sha512Fn ActiveSha512() { return sha512Slot.Active(); }

const char* ActiveName(Algo algo) {
  switch (algo) {
    case Algo::Md5:
      return md5Slot.Name();
    case Algo::Sha1:
      return sha1Slot.Name();
    case Algo::Sha256:
      return sha256Slot.Name();
    case Algo::Sha512:
      return sha512Slot.Name();
  }
  return "";
}

}  // namespace korvane::blocks
