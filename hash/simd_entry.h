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

// Code that uses the SHA extensions (and the SSE levels that come with every
// processor that has them), without a global compiler switch.
#define KORVANE_SHA_NI_TARGET __attribute__((target("sha,sse4.1,ssse3")))
