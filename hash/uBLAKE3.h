// BLAKE3 as a hash class, over its authors' C implementation: a 256-bit
// digest, the implementation's own choice of vector path at run time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "hash/framing.h"
#include "hash/uHash.h"

namespace korvane {

struct Blake3Class {
  static constexpr int kId = 43;
  static constexpr const wchar_t* kAlgorithm = L"BLAKE3";
  static constexpr int kHashSize = 256;
  static const KnownAnswer kKnownAnswers[1];
};

}  // namespace korvane

class TBLAKE3 : public korvane::TClassAnswers<TBLAKE3, THash, korvane::Blake3Class> {
 public:
  TBLAKE3();
  ~TBLAKE3() override;

  void Init() override;
  void Final(void* Digest) override;
  void Burn() override;
  void Update(const void* Buffer, uint32_t Size) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

namespace korvane {

// The vector paths of the implementation, for tests and benchmarks: each
// bit a feature it may use (those it detected, at most).
enum Blake3Features : uint32_t {
  kBlake3Sse2 = 1u << 0,
  kBlake3Ssse3 = 1u << 1,
  kBlake3Sse41 = 1u << 2,
  kBlake3Avx = 1u << 3,
  kBlake3Avx2 = 1u << 4,
  kBlake3Avx512F = 1u << 5,
  kBlake3Avx512VL = 1u << 6,
};
// What the implementation detected on this processor.
uint32_t DetectedBlake3Features();
// From now on the implementation uses only `Features` (of those detected).
void ForceBlake3Features(uint32_t Features);

}  // namespace korvane
