#include "hash/uSHA256.h"

#include <cstring>

#include "hash/blocks.h"
#include "hash/endian.h"
#include "hash/feed.h"
#include "hash/wipe.h"

TSHA256::TSHA256() = default;

TSHA256::~TSHA256() {
  if (fInitialized) TSHA256::Burn();
}

bool TSHA256::ClassSelfTest() {
  TSHA256 hash;
  uint8_t digest[32];
  hash.Init();
  hash.UpdateStr("abc");
  hash.Final(digest);
  const bool first = DigestToHex(digest, sizeof digest) ==
                     L"BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD";
  hash.Init();
  hash.UpdateStr("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq");
  hash.Final(digest);
  const bool second = DigestToHex(digest, sizeof digest) ==
                      L"248D6A61D20638B8E5C026930C3E6039A33CE45964FF2167F6ECEDD419DB06C1";
  return first && second;
}

int TSHA256::GetId() const { return ClassGetId(); }
std::wstring TSHA256::GetAlgorithm() const { return ClassGetAlgorithm(); }
int TSHA256::GetHashSize() const { return ClassGetHashSize(); }
bool TSHA256::SelfTest() const { return ClassSelfTest(); }

void TSHA256::Init() {
  Burn();
  CurrentHash[0] = 0x6a09e667u;
  CurrentHash[1] = 0xbb67ae85u;
  CurrentHash[2] = 0x3c6ef372u;
  CurrentHash[3] = 0xa54ff53au;
  CurrentHash[4] = 0x510e527fu;
  CurrentHash[5] = 0x9b05688cu;
  CurrentHash[6] = 0x1f83d9abu;
  CurrentHash[7] = 0x5be0cd19u;
  fInitialized = true;
}

void TSHA256::Burn() {
  LenHi = 0;
  LenLo = 0;
  Index = 0;
  korvane::SecureWipe(CurrentHash, sizeof CurrentHash);
  korvane::SecureWipe(HashBuffer, sizeof HashBuffer);
  fInitialized = false;
}

void TSHA256::Update(const void* Buffer, uint32_t Size) {
  if (!fInitialized) RaiseNotInitialized();
  korvane::AddBitCount(LenHi, LenLo, Size);
  const korvane::blocks::Sha256Fn compress = korvane::blocks::ActiveSha256();
  korvane::Absorb(HashBuffer, Index, Buffer, Size, [&](const uint8_t* data, size_t nblocks) {
    compress(CurrentHash, data, nblocks);
  });
}

void TSHA256::ProcessBlock() {
  korvane::blocks::ActiveSha256()(CurrentHash, HashBuffer, 1);
  Index = 0;
  std::memset(HashBuffer, 0, sizeof HashBuffer);
}

void TSHA256::Final(void* Digest) {
  if (!fInitialized) RaiseNotInitialized();
  HashBuffer[Index] = 0x80;
  if (Index >= 56) ProcessBlock();
  korvane::StoreBe32(HashBuffer + 56, LenHi);
  korvane::StoreBe32(HashBuffer + 60, LenLo);
  ProcessBlock();
  auto* out = static_cast<uint8_t*>(Digest);
  for (int i = 0; i < 8; ++i) korvane::StoreBe32(out + 4 * i, CurrentHash[i]);
  Burn();
}
