// Processor features that the block functions depend on, detected once per
// process.
#pragma once

namespace korvane {

struct CpuFeatures {
  bool Ssse3 = false;
  bool Sse41 = false;
  bool Sha = false;   // SHA-1/SHA-256 extensions
  bool Avx2 = false;  // only when the operating system saves the YMM state too
  bool Bmi1 = false;
  bool Bmi2 = false;
};

// The features of this processor; all false off x86.
const CpuFeatures& Cpu();

}  // namespace korvane
