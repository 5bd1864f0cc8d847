// SHA-384 and SHA-512 (FIPS 180-4) over their shared 128-byte-block base.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hash/uHash.h"

// Supplies the state, Burn and Update; never initialized by itself.
class TSHA512Base : public THash {
 public:
  TSHA512Base();
  ~TSHA512Base() override;

  void Burn() override;
  void Update(const void* Buffer, uint32_t Size) override;

 protected:
  // Burns, then loads the initial hash value and marks the object initialized.
  void Start(const uint64_t (&InitialHash)[8]);
  // Pads, compresses, writes the first Words state words big-endian to Digest
  // and burns.
  void Finish(void* Digest, size_t Words);
  // Compresses HashBuffer once, then empties it.
  void ProcessBlock();

  int64_t LenHi = 0;
  int64_t LenLo = 0;
  uint32_t Index = 0;
  uint64_t CurrentHash[8] = {};
  uint8_t HashBuffer[128] = {};

 private:
  friend struct HashInspector;
  friend struct korvane::FeedTogether;
};

class TSHA384 : public TSHA512Base {
 public:
  TSHA384();

  static int ClassGetId() { return 29; }
  static std::wstring ClassGetAlgorithm() { return L"SHA384"; }
  static int ClassGetHashSize() { return 384; }
  static bool ClassSelfTest();

  int GetId() const override;
  std::wstring GetAlgorithm() const override;
  int GetHashSize() const override;
  bool SelfTest() const override;

  void Init() override;
  void Final(void* Digest) override;
};

class TSHA512 : public TSHA512Base {
 public:
  TSHA512();

  static int ClassGetId() { return 30; }
  static std::wstring ClassGetAlgorithm() { return L"SHA512"; }
  static int ClassGetHashSize() { return 512; }
  static bool ClassSelfTest();

  int GetId() const override;
  std::wstring GetAlgorithm() const override;
  int GetHashSize() const override;
  bool SelfTest() const override;

  void Init() override;
  void Final(void* Digest) override;
};
