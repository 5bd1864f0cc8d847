// CRC-32 (zlib, PKZIP, SFV) as a hash class: its digest is the 32-bit CRC
// in big-endian order, so that its text reads as SFV files and rhash write
// the value.
#pragma once

#include <cstdint>
#include <string>

#include "hash/framing.h"
#include "hash/uHash.h"

namespace korvane {

struct Crc32Class {
  static constexpr int kId = 42;
  static constexpr const wchar_t* kAlgorithm = L"CRC32";
  static constexpr int kHashSize = 32;
  static const KnownAnswer kKnownAnswers[1];
};

}  // namespace korvane

class TCRC32 : public korvane::TClassAnswers<TCRC32, THash, korvane::Crc32Class> {
 public:
  TCRC32() = default;
  ~TCRC32() override;

  void Init() override;
  void Final(void* Digest) override;
  void Burn() override;
  void Update(const void* Buffer, uint32_t Size) override;

 private:
  uint32_t register_ = 0;
};
