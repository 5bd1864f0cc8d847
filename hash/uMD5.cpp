#include "hash/uMD5.h"

#include <cstring>

#include "hash/blocks.h"
#include "hash/endian.h"
#include "hash/feed.h"
#include "hash/wipe.h"

TMD5::TMD5() = default;

TMD5::~TMD5() {
  if (fInitialized) TMD5::Burn();
}

bool TMD5::ClassSelfTest() {
  TMD5 hash;
  uint8_t digest[16];
  hash.Init();
  hash.UpdateStr("abc");
  hash.Final(digest);
  const bool first = DigestToHex(digest, sizeof digest) == L"900150983CD24FB0D6963F7D28E17F72";
  hash.Init();
  hash.UpdateStr("abcdefghijklmnopqrstuvwxyz");
  hash.Final(digest);
  const bool second = DigestToHex(digest, sizeof digest) == L"C3FCD3D76192E4007DFB496CCA67E13B";
  return first && second;
}

int TMD5::GetId() const { return ClassGetId(); }
std::wstring TMD5::GetAlgorithm() const { return ClassGetAlgorithm(); }
int TMD5::GetHashSize() const { return ClassGetHashSize(); }
bool TMD5::SelfTest() const { return ClassSelfTest(); }

void TMD5::Init() {
  Burn();
  CurrentHash[0] = 0x67452301u;
  CurrentHash[1] = 0xefcdab89u;
  CurrentHash[2] = 0x98badcfeu;
  CurrentHash[3] = 0x10325476u;
  fInitialized = true;
}

void TMD5::Burn() {
  LenHi = 0;
  LenLo = 0;
  Index = 0;
  korvane::SecureWipe(CurrentHash, sizeof CurrentHash);
  korvane::SecureWipe(HashBuffer, sizeof HashBuffer);
  fInitialized = false;
}

void TMD5::Update(const void* Buffer, uint32_t Size) {
  if (!fInitialized) RaiseNotInitialized();
  korvane::AddBitCount(LenHi, LenLo, Size);
  const korvane::blocks::Md5Fn compress = korvane::blocks::ActiveMd5();
  korvane::Absorb(HashBuffer, Index, Buffer, Size, [&](const uint8_t* data, size_t nblocks) {
    compress(CurrentHash, data, nblocks);
  });
}

void TMD5::ProcessBlock() {
  korvane::blocks::ActiveMd5()(CurrentHash, HashBuffer, 1);
  Index = 0;
  std::memset(HashBuffer, 0, sizeof HashBuffer);
}

void TMD5::Final(void* Digest) {
  if (!fInitialized) RaiseNotInitialized();
  HashBuffer[Index] = 0x80;
  if (Index >= 56) ProcessBlock();
  korvane::StoreLe32(HashBuffer + 56, LenLo);
  korvane::StoreLe32(HashBuffer + 60, LenHi);
  ProcessBlock();
  auto* out = static_cast<uint8_t*>(Digest);
  for (int i = 0; i < 4; ++i) korvane::StoreLe32(out + 4 * i, CurrentHash[i]);
  Burn();
}
