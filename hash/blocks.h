// Multi-block compression functions and their run-time selection.
//
// Each function compresses `nblocks` whole blocks read straight from `data`
// into `state`, and wipes its own scratch schedule before it returns.
#pragma once

#include <cstddef>
#include <cstdint>

namespace korvane::blocks {

using Md5Fn = void (*)(uint32_t state[4], const uint8_t* data, size_t nblocks);
using Sha1Fn = void (*)(uint32_t state[5], const uint8_t* data, size_t nblocks);
using Sha256Fn = void (*)(uint32_t state[8], const uint8_t* data, size_t nblocks);
using Sha512Fn = void (*)(uint64_t state[8], const uint8_t* data, size_t nblocks);
using InterleavedFn = void (*)(uint32_t md5[4], uint32_t sha1[5], uint32_t sha256[8],
                               const uint8_t* data, size_t nblocks);
using Sha512PairFn = void (*)(uint64_t first[8], uint64_t second[8], const uint8_t* data,
                              size_t nblocks);
// XXH3 has no block function of its own to hand out: each path is the whole
// streaming hash compiled for one vector width (hash/xxh3.h).
struct Xxh3Fns;
using Xxh3Fn = const Xxh3Fns*;

// Portable paths: plain C++, always built, always tested.
void Md5Portable(uint32_t state[4], const uint8_t* data, size_t nblocks);
void Sha1Portable(uint32_t state[5], const uint8_t* data, size_t nblocks);
void Sha256Portable(uint32_t state[8], const uint8_t* data, size_t nblocks);
void Sha512Portable(uint64_t state[8], const uint8_t* data, size_t nblocks);

// Accelerated paths (x86 only; each can be switched off at compile time with
// KORVANE_NO_<NAME>, e.g. KORVANE_NO_SHA_NI).
void Md5Fast(uint32_t state[4], const uint8_t* data, size_t nblocks);      // scheduled scalar
void Sha1ShaNi(uint32_t state[5], const uint8_t* data, size_t nblocks);    // SHA extensions
void Sha256ShaNi(uint32_t state[8], const uint8_t* data, size_t nblocks);  // SHA extensions
void Sha512Avx2(uint64_t state[8], const uint8_t* data, size_t nblocks);   // AVX2 schedule
// Without the SHA extensions: the schedule in vector registers, the rounds in
// scalar ones. Off with KORVANE_NO_SHA1_AVX2, KORVANE_NO_SHA256_AVX2 (or
// KORVANE_NO_AVX2) and KORVANE_NO_SHA1_SSSE3, KORVANE_NO_SHA256_SSSE3 (or
// KORVANE_NO_SSSE3).
void Sha1Avx2(uint32_t state[5], const uint8_t* data, size_t nblocks);     // AVX2 and BMI2
void Sha1Ssse3(uint32_t state[5], const uint8_t* data, size_t nblocks);    // SSSE3
void Sha256Avx2(uint32_t state[8], const uint8_t* data, size_t nblocks);   // AVX2 and BMI2
void Sha256Ssse3(uint32_t state[8], const uint8_t* data, size_t nblocks);  // SSSE3

// Fused paths: several digests of the same blocks in one pass over them. Each
// state comes out exactly as the single function of its algorithm would leave
// it.
//
// MD5, SHA-1 and SHA-256 with their steps interleaved (scalar MD5 beside the
// SHA extensions); a null state is left out. Needs what Sha1ShaNi needs; off
// with KORVANE_NO_INTERLEAVED (or KORVANE_NO_SHA_NI).
void Md5Sha1Sha256Interleaved(uint32_t md5[4], uint32_t sha1[5], uint32_t sha256[8],
                              const uint8_t* data, size_t nblocks);
// Two SHA-512-family states (SHA-384 and SHA-512, or any two) side by side in
// the vector registers, over one shared message schedule. Needs what
// Sha512Avx2 needs; off with KORVANE_NO_FUSED_SHA512 (or KORVANE_NO_AVX2).
void Sha384And512Avx2(uint64_t s384[8], uint64_t s512[8], const uint8_t* data, size_t nblocks);
// One SHA-512-family state with its rounds in the vector registers: the
// paired kernel with its second lane idle. For 32-bit builds, which have no
// 64-bit integer registers for the scalar rounds. Off with the paired kernel.
void Sha512VectorAvx2(uint64_t state[8], const uint8_t* data, size_t nblocks);

enum class Algo { Md5, Sha1, Sha256, Sha512, Xxh3 };
enum class Impl { Auto, Portable, Accelerated };

// True when the accelerated path of `algo` is compiled in and this processor
// (and operating system) can run it.
bool AcceleratedAvailable(Algo algo);

// Forces one implementation for every later hash object of `algo`, for tests
// and benchmarks. Impl::Auto restores the automatic choice. Forcing
// Accelerated where it is not available is refused (returns false).
bool Force(Algo algo, Impl impl);

// Every algorithm back to its automatic choice, settled anew from Cpu() (for
// MaskCpuFeatures).
void SettleAutomatic();

// Whether a fused function may stand in for the active function of `algo`
// now: it is compiled in, this processor can run it, and `algo` is on its
// accelerated path (forcing the portable path keeps the fused ones away too).
// Md5, Sha1 and Sha256 ask about Md5Sha1Sha256Interleaved, Sha512 about
// Sha384And512Avx2.
bool FusedUsable(Algo algo);

// The fused functions as this build has them, null where switched off; call
// them only for algorithms for which FusedUsable is true.
InterleavedFn CompiledInterleaved();
Sha512PairFn CompiledSha512Pair();

// The functions chosen for this process (CPU detection runs once).
Md5Fn ActiveMd5();
Sha1Fn ActiveSha1();
Sha256Fn ActiveSha256();
Sha512Fn ActiveSha512();
Xxh3Fn ActiveXxh3();

// The paths this build has for `algo`: index 0 is the portable one, the rest
// are the accelerated ones in the order of the automatic choice. For tests and
// benchmarks.
size_t PathCount(Algo algo);
// "portable", "sha-ni", "avx2"...; null past the end.
const char* PathName(Algo algo, size_t index);
// Compiled in, and this processor (as Cpu() reports it) can run it.
bool PathRunnable(Algo algo, size_t index);
// Forces path `index` for every later hash object of `algo`; refused (false)
// when it cannot run. Force(algo, Impl::Auto) ends it.
bool ForcePath(Algo algo, size_t index);

// Names the path in use, for test and benchmark output ("portable", "sha-ni"...).
const char* ActiveName(Algo algo);

}  // namespace korvane::blocks
