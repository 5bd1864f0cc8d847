// CRC-32 (zlib, PKZIP, SFV) as a hash class: its digest is the 32-bit CRC
// in big-endian order, so that its text reads as SFV files and rhash write
// the value.
#pragma once

#include <cstdint>
#include <string>

#include "hash/uHash.h"

class TCRC32 : public THash {
 public:
  TCRC32() = default;
  ~TCRC32() override;

  static int ClassGetId() { return 42; }
  static std::wstring ClassGetAlgorithm() { return L"CRC32"; }
  static int ClassGetHashSize() { return 32; }
  static bool ClassSelfTest();

  int GetId() const override { return ClassGetId(); }
  std::wstring GetAlgorithm() const override { return ClassGetAlgorithm(); }
  int GetHashSize() const override { return ClassGetHashSize(); }
  bool SelfTest() const override { return ClassSelfTest(); }

  void Init() override;
  void Final(void* Digest) override;
  void Burn() override;
  void Update(const void* Buffer, uint32_t Size) override;

 private:
  uint32_t register_ = 0;
};
