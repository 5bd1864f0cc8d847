#include "hash/uSHA1.h"

#include <cstring>

#include "hash/blocks.h"
#include "hash/endian.h"
#include "hash/feed.h"
#include "hash/wipe.h"

TSHA1::TSHA1() = default;

TSHA1::~TSHA1() {
  if (fInitialized) TSHA1::Burn();
}

bool TSHA1::ClassSelfTest() {
  TSHA1 hash;
  uint8_t digest[20];
  hash.Init();
  hash.UpdateStr("abc");
  hash.Final(digest);
  const bool first =
      DigestToHex(digest, sizeof digest) == L"A9993E364706816ABA3E25717850C26C9CD0D89D";
  hash.Init();
  hash.UpdateStr("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq");
  hash.Final(digest);
  const bool second =
      DigestToHex(digest, sizeof digest) == L"84983E441C3BD26EBAAE4AA1F95129E5E54670F1";
  return first && second;
}

int TSHA1::GetId() const { return ClassGetId(); }
std::wstring TSHA1::GetAlgorithm() const { return ClassGetAlgorithm(); }
int TSHA1::GetHashSize() const { return ClassGetHashSize(); }
bool TSHA1::SelfTest() const { return ClassSelfTest(); }

void TSHA1::Init() {
  Burn();
  CurrentHash[0] = 0x67452301u;
  CurrentHash[1] = 0xefcdab89u;
  CurrentHash[2] = 0x98badcfeu;
  CurrentHash[3] = 0x10325476u;
  CurrentHash[4] = 0xc3d2e1f0u;
  fInitialized = true;
}

void TSHA1::Burn() {
  LenHi = 0;
  LenLo = 0;
  Index = 0;
  korvane::SecureWipe(CurrentHash, sizeof CurrentHash);
  korvane::SecureWipe(HashBuffer, sizeof HashBuffer);
  fInitialized = false;
}

void TSHA1::Update(const void* Buffer, uint32_t Size) {
  if (!fInitialized) RaiseNotInitialized();
  korvane::AddBitCount(LenHi, LenLo, Size);
  const korvane::blocks::Sha1Fn compress = korvane::blocks::ActiveSha1();
  korvane::Absorb(HashBuffer, Index, Buffer, Size, [&](const uint8_t* data, size_t nblocks) {
    compress(CurrentHash, data, nblocks);
  });
}

void TSHA1::ProcessBlock() {
  korvane::blocks::ActiveSha1()(CurrentHash, HashBuffer, 1);
  Index = 0;
  std::memset(HashBuffer, 0, sizeof HashBuffer);
}

void TSHA1::Final(void* Digest) {
  if (!fInitialized) RaiseNotInitialized();
  HashBuffer[Index] = 0x80;
  if (Index >= 56) ProcessBlock();
  korvane::StoreBe32(HashBuffer + 56, LenHi);
  korvane::StoreBe32(HashBuffer + 60, LenLo);
  ProcessBlock();
  auto* out = static_cast<uint8_t*>(Digest);
  for (int i = 0; i < 5; ++i) korvane::StoreBe32(out + 4 * i, CurrentHash[i]);
  Burn();
}
