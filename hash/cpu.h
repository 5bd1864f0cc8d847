// Processor features that the block functions depend on, detected once per
// process.
#pragma once

#include <array>

namespace korvane {

struct CpuFeatures {
  bool Sse2 = false;  // every x86-64 processor; not every i386 one
  bool Ssse3 = false;
  bool Sse41 = false;
  bool Sha = false;   // SHA-1/SHA-256 extensions
  bool Avx2 = false;  // only when the operating system saves the YMM state too
  bool Bmi1 = false;
  bool Bmi2 = false;
  bool Pclmul = false;  // carry-less multiplication
};

// Every feature, with its name, for code that goes through all of them.
struct CpuFeatureField {
  bool CpuFeatures::*Field;
  const char* Name;
};
inline constexpr std::array<CpuFeatureField, 8> kCpuFeatureFields = {{
    {&CpuFeatures::Sse2, "sse2"},
    {&CpuFeatures::Ssse3, "ssse3"},
    {&CpuFeatures::Sse41, "sse4.1"},
    {&CpuFeatures::Sha, "sha"},
    {&CpuFeatures::Avx2, "avx2"},
    {&CpuFeatures::Bmi1, "bmi1"},
    {&CpuFeatures::Bmi2, "bmi2"},
    {&CpuFeatures::Pclmul, "pclmul"},
}};

// The features of this processor; all false off x86.
const CpuFeatures& Cpu();

// What CPUID (and XGETBV) said, whatever MaskCpuFeatures has done since.
const CpuFeatures& DetectedCpu();

// Test seam: from now on Cpu() reports only the detected features that are
// also set in `keep`, and every algorithm goes back to its automatic choice of
// block function, made anew under those features (a forced choice ends too).
// A `keep` with every feature set undoes the mask. Not for use while another
// thread hashes.
void MaskCpuFeatures(const CpuFeatures& keep);

}  // namespace korvane
