// SHA-1 (FIPS 180-4).
#pragma once

#include <cstdint>

#include "hash/uHash.h"

class TSHA1 : public THash {
 public:
  TSHA1();
  ~TSHA1() override;

  static int ClassGetId() { return 2; }
  static std::wstring ClassGetAlgorithm() { return L"SHA1"; }
  static int ClassGetHashSize() { return 160; }
  static bool ClassSelfTest();

  int GetId() const override;
  std::wstring GetAlgorithm() const override;
  int GetHashSize() const override;
  bool SelfTest() const override;

  void Init() override;
  void Final(void* Digest) override;
  void Burn() override;
  void Update(const void* Buffer, uint32_t Size) override;

 protected:
  uint32_t LenHi = 0;
  uint32_t LenLo = 0;
  uint32_t Index = 0;
  uint32_t CurrentHash[5] = {};
  uint8_t HashBuffer[64] = {};

 private:
  // Compresses HashBuffer once, then empties it.
  void ProcessBlock();

  friend struct HashInspector;
  friend struct korvane::FeedTogether;
};
