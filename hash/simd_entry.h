// Attributes shared by the accelerated block functions.
#pragma once

// A 32-bit Windows thread entry, window procedure or callback may be entered
// with the stack aligned to 4 bytes only. Functions that keep SSE/AVX values
// on the stack realign it on entry; on x86-64 the ABI already guarantees 16.
#if defined(__i386__)
#define KORVANE_REALIGN_STACK __attribute__((force_align_arg_pointer))
#else
#define KORVANE_REALIGN_STACK
#endif

// Code that uses SSSE3, AVX2, or AVX2 with the BMI2 rotates, without a
// global compiler switch. A function gets no more than its path asks of the
// processor, so the compiler cannot slip in an instruction of a feature that
// was not checked for.
#define KORVANE_SSSE3 __attribute__((target("ssse3")))
#define KORVANE_AVX2 __attribute__((target("avx2")))
#define KORVANE_AVX2_BMI2 __attribute__((target("avx2,bmi2")))

// Code that uses the SHA extensions (and the SSE levels that come with every
// processor that has them), without a global compiler switch.
#define KORVANE_SHA_NI_TARGET __attribute__((target("sha,sse4.1,ssse3")))
