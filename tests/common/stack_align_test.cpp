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

#if defined(__x86_64__) || defined(__i386__)

namespace {

using Kernel = void (*)(void* state, const uint8_t* data, size_t nblocks);

}  // namespace

// Calls fn(state, data, nblocks) with the stack pointer, just before the call
// instruction, at skew bytes below a multiple of 32.
extern "C" void KorvaneCallSkewed(Kernel fn, void* state, const uint8_t* data, size_t nblocks,
                                  size_t skew);

#define KORVANE_STR2(x) #x
#define KORVANE_STR(x) KORVANE_STR2(x)
#define KORVANE_SYMBOL KORVANE_STR(__USER_LABEL_PREFIX__) "KorvaneCallSkewed"

#if defined(__i386__)
// cdecl: fn at 8(%ebp), state 12, data 16, nblocks 20, skew 24. Three
// argument words are pushed after the skew, so 20 more bytes keep the phase.
asm(".text\n"
    ".globl " KORVANE_SYMBOL "\n" KORVANE_SYMBOL
    ":\n"
    "  pushl %ebp\n"
    "  movl %esp, %ebp\n"
    "  andl $-32, %esp\n"
    "  subl 24(%ebp), %esp\n"
    "  subl $20, %esp\n"
    "  pushl 20(%ebp)\n"
    "  pushl 16(%ebp)\n"
    "  pushl 12(%ebp)\n"
    "  call *8(%ebp)\n"
    "  movl %ebp, %esp\n"
    "  popl %ebp\n"
    "  ret\n");
constexpr size_t kSkews[] = {0, 4, 8, 12, 16, 20, 24, 28};
#elif defined(_WIN64)
// Microsoft x64: fn in rcx, state rdx, data r8, nblocks r9, skew at 48(%rbp)
// once rbp is pushed; the callee gets its 32 bytes of shadow space.
asm(".text\n"
    ".globl " KORVANE_SYMBOL "\n" KORVANE_SYMBOL
    ":\n"
    "  pushq %rbp\n"
    "  movq %rsp, %rbp\n"
    "  movq 48(%rbp), %rax\n"
    "  andq $-32, %rsp\n"
    "  subq %rax, %rsp\n"
    "  subq $32, %rsp\n"
    "  movq %rcx, %r10\n"
    "  movq %rdx, %rcx\n"
    "  movq %r8, %rdx\n"
    "  movq %r9, %r8\n"
    "  call *%r10\n"
    "  movq %rbp, %rsp\n"
    "  popq %rbp\n"
    "  ret\n");
constexpr size_t kSkews[] = {0, 16};
#else
// System V x86-64: fn in rdi, state rsi, data rdx, nblocks rcx, skew r8.
asm(".text\n"
    ".globl " KORVANE_SYMBOL "\n" KORVANE_SYMBOL
    ":\n"
    "  pushq %rbp\n"
    "  movq %rsp, %rbp\n"
    "  andq $-32, %rsp\n"
    "  subq %r8, %rsp\n"
    "  movq %rdi, %rax\n"
    "  movq %rsi, %rdi\n"
    "  movq %rdx, %rsi\n"
    "  movq %rcx, %rdx\n"
    "  call *%rax\n"
    "  movq %rbp, %rsp\n"
    "  popq %rbp\n"
    "  ret\n");
constexpr size_t kSkews[] = {0, 16};
#endif

namespace {

using korvane::blocks::Algo;

template <class Word, void (*Fn)(Word*, const uint8_t*, size_t)>
void Erased(void* state, const uint8_t* data, size_t nblocks) {
  Fn(static_cast<Word*>(state), data, nblocks);
}

struct Case {
  const char* name;
  Algo algo;
  size_t blockSize;
  size_t stateBytes;
  Kernel portable;
  Kernel fast;
};

const Case kCases[] = {
    {"md5", Algo::Md5, 64, 16, Erased<uint32_t, korvane::blocks::Md5Portable>,
     Erased<uint32_t, korvane::blocks::Md5Fast>},
    {"sha1", Algo::Sha1, 64, 20, Erased<uint32_t, korvane::blocks::Sha1Portable>,
     Erased<uint32_t, korvane::blocks::Sha1ShaNi>},
    {"sha256", Algo::Sha256, 64, 32, Erased<uint32_t, korvane::blocks::Sha256Portable>,
     Erased<uint32_t, korvane::blocks::Sha256ShaNi>},
    {"sha512", Algo::Sha512, 128, 64, Erased<uint64_t, korvane::blocks::Sha512Portable>,
     Erased<uint64_t, korvane::blocks::Sha512Avx2>},
};

TEST(StackAlignment, AcceleratedPathsWorkOnAMisalignedStack) {
  // Three blocks: the SHA-512 kernel takes its pair path and its lone-block path.
  std::vector<uint8_t> data(3 * 128);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i % 251);
  int ran = 0;
  for (const Case& c : kCases) {
    if (!korvane::blocks::AcceleratedAvailable(c.algo)) continue;
    ++ran;
    uint64_t expected[8];
    for (size_t i = 0; i < 8; ++i) expected[i] = 0x0123456789abcdefULL * (i + 1);
    uint64_t start[8];
    std::memcpy(start, expected, sizeof start);
    c.portable(expected, data.data(), 3);
    for (size_t skew : kSkews) {
      SCOPED_TRACE(testing::Message() << c.name << " skew=" << skew);
      uint64_t state[8];
      std::memcpy(state, start, sizeof state);
      KorvaneCallSkewed(c.fast, state, data.data(), 3, skew);
      EXPECT_EQ(0, std::memcmp(expected, state, c.stateBytes));
    }
  }
  if (ran == 0) GTEST_SKIP() << "no accelerated path on this processor";
}

}  // namespace

#endif
