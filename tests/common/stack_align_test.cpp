// The accelerated block functions entered with a badly aligned stack, as a
// 32-bit Windows thread entry, window procedure or callback may enter them.
//
// A small trampoline aligns the stack to 32 bytes, then moves it down by a
// chosen skew, and calls the function; the state must come out the same as
// from the portable path. On i386 the skews break the 16-byte alignment that
// SSE spills need, so this proves that the functions realign their stack. On
// x86-64 the ABI guarantees 16 bytes at every call, so only skews that keep it
// are legal: there the test checks that the functions work at either 32-byte
// phase (a 32-byte AVX spill slot that the compiler did not align for itself
// would fault), and otherwise only that the call works.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "hash/blocks.h"
#include "hash/xxh3.h"
#include "tests/common/block_paths.h"

#if defined(__x86_64__) || defined(__i386__)

// Calls fn(a1, a2, a3, a4) with the stack pointer, just before the call
// instruction, at `skew` bytes below a multiple of 32. The block functions
// take three or four arguments of pointer size; a fourth that the function
// does not take is ignored under every calling convention used here.
extern "C" void KorvaneCallSkewed(const void* fn, const void* a1, const void* a2, const void* a3,
                                  const void* a4, size_t skew);

#define KORVANE_STR2(x) #x
#define KORVANE_STR(x) KORVANE_STR2(x)
#define KORVANE_SYMBOL KORVANE_STR(__USER_LABEL_PREFIX__) "KorvaneCallSkewed"

#if defined(__i386__)
// cdecl: fn at 8(%ebp), a1..a4 at 12..24, skew at 28. Four argument words
// are pushed after the skew, so 16 more bytes keep the phase.
asm(".text\n"
    ".globl " KORVANE_SYMBOL "\n" KORVANE_SYMBOL
    ":\n"
    "  pushl %ebp\n"
    "  movl %esp, %ebp\n"
    "  andl $-32, %esp\n"
    "  subl 28(%ebp), %esp\n"
    "  subl $16, %esp\n"
    "  pushl 24(%ebp)\n"
    "  pushl 20(%ebp)\n"
    "  pushl 16(%ebp)\n"
    "  pushl 12(%ebp)\n"
    "  call *8(%ebp)\n"
    "  movl %ebp, %esp\n"
    "  popl %ebp\n"
    "  ret\n");
constexpr size_t kSkews[] = {0, 4, 8, 12, 16, 20, 24, 28};
#elif defined(_WIN64)
// Microsoft x64: fn in rcx, a1..a3 in rdx, r8, r9, a4 and skew at 48(%rbp)
// and 56(%rbp) once rbp is pushed; the callee gets its 32 bytes of shadow
// space.
asm(".text\n"
    ".globl " KORVANE_SYMBOL "\n" KORVANE_SYMBOL
    ":\n"
    "  pushq %rbp\n"
    "  movq %rsp, %rbp\n"
    "  movq 56(%rbp), %rax\n"
    "  andq $-32, %rsp\n"
    "  subq %rax, %rsp\n"
    "  subq $32, %rsp\n"
    "  movq %rcx, %r10\n"
    "  movq %rdx, %rcx\n"
    "  movq %r8, %rdx\n"
    "  movq %r9, %r8\n"
    "  movq 48(%rbp), %r9\n"
    "  call *%r10\n"
    "  movq %rbp, %rsp\n"
    "  popq %rbp\n"
    "  ret\n");
constexpr size_t kSkews[] = {0, 16};
#else
// System V x86-64: fn in rdi, a1..a4 in rsi, rdx, rcx, r8, skew in r9.
asm(".text\n"
    ".globl " KORVANE_SYMBOL "\n" KORVANE_SYMBOL
    ":\n"
    "  pushq %rbp\n"
    "  movq %rsp, %rbp\n"
    "  andq $-32, %rsp\n"
    "  subq %r9, %rsp\n"
    "  movq %rdi, %rax\n"
    "  movq %rsi, %rdi\n"
    "  movq %rdx, %rsi\n"
    "  movq %rcx, %rdx\n"
    "  movq %r8, %rcx\n"
    "  call *%rax\n"
    "  movq %rbp, %rsp\n"
    "  popq %rbp\n"
    "  ret\n");
constexpr size_t kSkews[] = {0, 16};
#endif

namespace {

using korvane::blocks::Algo;

// The functions are reached straight from the trampoline, with no wrapper
// that could realign the stack on their behalf.
template <class Fn>
const void* Address(Fn* fn) {
  return reinterpret_cast<const void*>(fn);
}

struct Case {
  const char* name;
  Algo algo;
  const char* path;  // its name in the dispatch table
  size_t stateBytes;
  const void* fast;
};

const Case kCases[] = {
#if !defined(KORVANE_NO_MD5_FAST)
    {"md5", Algo::Md5, "scheduled", 16, Address(korvane::blocks::Md5Fast)},
#endif
#if !defined(KORVANE_NO_SHA_NI)
    {"sha1", Algo::Sha1, "sha-ni", 20, Address(korvane::blocks::Sha1ShaNi)},
    {"sha256", Algo::Sha256, "sha-ni", 32, Address(korvane::blocks::Sha256ShaNi)},
#endif
#if !defined(KORVANE_NO_AVX2) && !defined(KORVANE_NO_SHA1_AVX2)
    {"sha1 avx2", Algo::Sha1, "avx2", 20, Address(korvane::blocks::Sha1Avx2)},
#endif
#if !defined(KORVANE_NO_SSSE3) && !defined(KORVANE_NO_SHA1_SSSE3)
    {"sha1 ssse3", Algo::Sha1, "ssse3", 20, Address(korvane::blocks::Sha1Ssse3)},
#endif
#if !defined(KORVANE_NO_AVX2) && !defined(KORVANE_NO_SHA256_AVX2)
    {"sha256 avx2", Algo::Sha256, "avx2", 32, Address(korvane::blocks::Sha256Avx2)},
#endif
#if !defined(KORVANE_NO_SSSE3) && !defined(KORVANE_NO_SHA256_SSSE3)
    {"sha256 ssse3", Algo::Sha256, "ssse3", 32, Address(korvane::blocks::Sha256Ssse3)},
#endif
#if !defined(KORVANE_NO_AVX2)
    {"sha512", Algo::Sha512, "avx2", 64, Address(korvane::blocks::Sha512Avx2)},
#endif
#if !defined(KORVANE_NO_AVX2) && !defined(KORVANE_NO_FUSED_SHA512)
    {"sha512 vector", Algo::Sha512, "avx2-vector", 64, Address(korvane::blocks::Sha512VectorAvx2)},
#endif
    {nullptr, Algo::Md5, nullptr, 0, nullptr},  // end
};

// Three blocks: the SHA-512 functions take their pair path and their
// lone-block path.
constexpr size_t kBlocks = 3;

std::vector<uint8_t> Pattern() {
  std::vector<uint8_t> data(kBlocks * 128);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i % 251);
  return data;
}

// Both word sizes side by side; a case uses the one its algorithm has.
struct State {
  uint32_t w32[8];
  uint64_t w64[8];

  explicit State(uint64_t seed) {
    for (size_t i = 0; i < 8; ++i) {
      w64[i] = seed * (i + 1);
      w32[i] = static_cast<uint32_t>(w64[i] >> 17);
    }
  }
  void* For(Algo algo) { return algo == Algo::Sha512 ? static_cast<void*>(w64) : w32; }
};

void Portable(Algo algo, State& state, const uint8_t* data) {
  switch (algo) {
    case Algo::Md5:
      korvane::blocks::Md5Portable(state.w32, data, kBlocks);
      break;
    case Algo::Sha1:
      korvane::blocks::Sha1Portable(state.w32, data, kBlocks);
      break;
    case Algo::Sha256:
      korvane::blocks::Sha256Portable(state.w32, data, kBlocks);
      break;
    case Algo::Sha512:
      korvane::blocks::Sha512Portable(state.w64, data, kBlocks);
      break;
    case Algo::Xxh3:  // no block function: its paths are tested below
      break;
  }
}

const void* Count(size_t n) { return reinterpret_cast<const void*>(n); }

TEST(StackAlignment, AcceleratedPathsWorkOnAMisalignedStack) {
  const std::vector<uint8_t> data = Pattern();
  int ran = 0;
  for (const Case& c : kCases) {
    if (c.name == nullptr || !korvane::testing_paths::Runs(c.algo, c.path)) continue;
    ++ran;
    State expected(0x0123456789abcdefULL);
    Portable(c.algo, expected, data.data());
    for (size_t skew : kSkews) {
      SCOPED_TRACE(testing::Message() << c.name << " skew=" << skew);
      State state(0x0123456789abcdefULL);
      KorvaneCallSkewed(c.fast, state.For(c.algo), data.data(), Count(kBlocks), nullptr, skew);
      EXPECT_EQ(0, std::memcmp(expected.For(c.algo), state.For(c.algo), c.stateBytes));
    }
  }
  if (ran == 0) GTEST_SKIP() << "no accelerated path on this processor";
}

#if !defined(KORVANE_NO_AVX2) && !defined(KORVANE_NO_FUSED_SHA512)
TEST(StackAlignment, FusedSha384And512WorksOnAMisalignedStack) {
  if (!korvane::blocks::AcceleratedAvailable(Algo::Sha512)) GTEST_SKIP() << "no AVX2 here";
  const std::vector<uint8_t> data = Pattern();
  State expected384(0x1111111111111111ULL);
  State expected512(0x2222222222222222ULL);
  Portable(Algo::Sha512, expected384, data.data());
  Portable(Algo::Sha512, expected512, data.data());
  for (size_t skew : kSkews) {
    SCOPED_TRACE(testing::Message() << "skew=" << skew);
    State s384(0x1111111111111111ULL);
    State s512(0x2222222222222222ULL);
    KorvaneCallSkewed(Address(korvane::blocks::Sha384And512Avx2), s384.w64, s512.w64, data.data(),
                      Count(kBlocks), skew);
    EXPECT_EQ(0, std::memcmp(expected384.w64, s384.w64, sizeof s384.w64));
    EXPECT_EQ(0, std::memcmp(expected512.w64, s512.w64, sizeof s512.w64));
  }
}

#endif

// Each XXH3 vector path, fed and finished from the skewed stack, against its
// scalar path (the streaming state lies at its own 64-byte alignment; the
// stripes' accumulators and the digest's locals live on the stack).
TEST(StackAlignment, Xxh3PathsWorkOnAMisalignedStack) {
  // Past a block of stripes (1 KiB), so the accumulators are scrambled too.
  std::vector<uint8_t> data(5000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i % 251);
  struct alignas(64) Xxh3State {
    unsigned char bytes[korvane::kXxh3StateBytes];
  };
  ASSERT_TRUE(korvane::blocks::ForcePath(Algo::Xxh3, 0));
  const korvane::blocks::Xxh3Fn scalar = korvane::blocks::ActiveXxh3();
  Xxh3State expectedState;
  uint8_t expected[16];
  scalar->Reset(expectedState.bytes);
  scalar->Update(expectedState.bytes, data.data(), data.size());
  scalar->Digest(expectedState.bytes, expected);
  int ran = 0;
  for (size_t path = 1; path < korvane::blocks::PathCount(Algo::Xxh3); ++path) {
    if (!korvane::blocks::ForcePath(Algo::Xxh3, path)) continue;
    ++ran;
    const korvane::blocks::Xxh3Fn fns = korvane::blocks::ActiveXxh3();
    for (size_t skew : kSkews) {
      SCOPED_TRACE(testing::Message()
                   << korvane::blocks::PathName(Algo::Xxh3, path) << " skew=" << skew);
      Xxh3State state;
      uint8_t digest[16] = {};
      KorvaneCallSkewed(Address(fns->Reset), state.bytes, nullptr, nullptr, nullptr, skew);
      KorvaneCallSkewed(Address(fns->Update), state.bytes, data.data(), Count(data.size()), nullptr,
                        skew);
      KorvaneCallSkewed(Address(fns->Digest), state.bytes, digest, nullptr, nullptr, skew);
      EXPECT_EQ(0, std::memcmp(expected, digest, sizeof digest));
    }
  }
  korvane::blocks::Force(Algo::Xxh3, korvane::blocks::Impl::Auto);
  if (ran == 0) GTEST_SKIP() << "no XXH3 vector path on this processor";
}

}  // namespace

#endif
