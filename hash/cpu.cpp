#include "hash/cpu.h"

#include <cstdint>

#include "hash/blocks.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace korvane {

namespace {

#if defined(__x86_64__) || defined(__i386__)

// Which register states the operating system saves on a context switch.
uint64_t ReadXcr0() {
  uint32_t lo = 0, hi = 0;
  __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
  return uint64_t(hi) << 32 | lo;
}

CpuFeatures Detect() {
  CpuFeatures f;
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid_max(0, nullptr) < 1 || !__get_cpuid(1, &a, &b, &c, &d)) return f;
  f.Sse2 = (d & bit_SSE2) != 0;
  f.Ssse3 = (c & bit_SSSE3) != 0;
  f.Sse41 = (c & bit_SSE4_1) != 0;
  f.Pclmul = (c & bit_PCLMUL) != 0;
  const bool avx = (c & bit_AVX) != 0;
  const bool osxsave = (c & bit_OSXSAVE) != 0;
  // Bits 1 and 2 of XCR0: XMM and YMM state enabled.
  const bool ymmState = osxsave && (ReadXcr0() & 0x6) == 0x6;

  if (__get_cpuid_max(0, nullptr) >= 7 && __get_cpuid_count(7, 0, &a, &b, &c, &d)) {
    f.Sha = (b & bit_SHA) != 0;
    f.Avx2 = avx && ymmState && (b & bit_AVX2) != 0;
    f.Bmi1 = (b & bit_BMI) != 0;
    f.Bmi2 = (b & bit_BMI2) != 0;
  }
  return f;
}

#else

CpuFeatures Detect() { return {}; }

#endif

}  // namespace

const CpuFeatures& DetectedCpu() {
  static const CpuFeatures features = Detect();
  return features;
}

namespace {

CpuFeatures& Reported() {
  static CpuFeatures features = DetectedCpu();
  return features;
}

}  // namespace

const CpuFeatures& Cpu() { return Reported(); }

void MaskCpuFeatures(const CpuFeatures& keep) {
  CpuFeatures features = DetectedCpu();
  for (const CpuFeatureField& f : kCpuFeatureFields) {
    features.*f.Field = features.*f.Field && keep.*f.Field;
  }
  Reported() = features;
  blocks::SettleAutomatic();
}

}  // namespace korvane
