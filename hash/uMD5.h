// MD5 (RFC 1321).
#pragma once

#include <cstdint>

#include "hash/uHash.h"

class TMD5 : public THash {
 public:
  TMD5();
  ~TMD5() override;

  static int ClassGetId() { return 16; }
  static std::wstring ClassGetAlgorithm() { return L"MD5"; }
  static int ClassGetHashSize() { return 128; }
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
  uint32_t CurrentHash[4] = {};
  uint8_t HashBuffer[64] = {};

 private:
  // Compresses HashBuffer once, then empties it.
  void ProcessBlock();

  friend struct HashInspector;
  friend struct korvane::FeedTogether;
};
