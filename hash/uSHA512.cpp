#include "hash/uSHA512.h"

#include <cstring>

#include "hash/blocks.h"
#include "hash/endian.h"
#include "hash/feed.h"
#include "hash/wipe.h"

namespace {

constexpr char kLongMessage[] =
    "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopq"
    "rs"
    "mnopqrstnopqrstu";

template <class Hash>
bool KnownAnswers(const wchar_t* Abc, const wchar_t* Long) {
  Hash hash;
  uint8_t digest[64];
  const size_t size = Hash::ClassGetHashSize() / 8;
  hash.Init();
  hash.UpdateStr("abc");
  hash.Final(digest);
  const bool first = DigestToHex(digest, size) == Abc;
  hash.Init();
  hash.UpdateStr(kLongMessage);
  hash.Final(digest);
  const bool second = DigestToHex(digest, size) == Long;
  return first && second;
}

}  // namespace

TSHA512Base::TSHA512Base() = default;

TSHA512Base::~TSHA512Base() {
  if (fInitialized) TSHA512Base::Burn();
}

void TSHA512Base::Burn() {
  LenHi = 0;
  LenLo = 0;
  Index = 0;
  korvane::SecureWipe(CurrentHash, sizeof CurrentHash);
  korvane::SecureWipe(HashBuffer, sizeof HashBuffer);
  fInitialized = false;
}

void TSHA512Base::Update(const void* Buffer, uint32_t Size) {
  if (!fInitialized) RaiseNotInitialized();
  korvane::AddBitCount(LenHi, LenLo, Size);
  const korvane::blocks::Sha512Fn compress = korvane::blocks::ActiveSha512();
  korvane::Absorb(HashBuffer, Index, Buffer, Size, [&](const uint8_t* data, size_t nblocks) {
    compress(CurrentHash, data, nblocks);
  });
}

void TSHA512Base::Start(const uint64_t (&InitialHash)[8]) {
  Burn();
  std::memcpy(CurrentHash, InitialHash, sizeof CurrentHash);
  fInitialized = true;
}

void TSHA512Base::ProcessBlock() {
  korvane::blocks::ActiveSha512()(CurrentHash, HashBuffer, 1);
  Index = 0;
  std::memset(HashBuffer, 0, sizeof HashBuffer);
}

void TSHA512Base::Finish(void* Digest, size_t Words) {
  if (!fInitialized) RaiseNotInitialized();
  HashBuffer[Index] = 0x80;
  if (Index >= 112) ProcessBlock();
  korvane::StoreBe64(HashBuffer + 112, static_cast<uint64_t>(LenHi));
  korvane::StoreBe64(HashBuffer + 120, static_cast<uint64_t>(LenLo));
  ProcessBlock();
  auto* out = static_cast<uint8_t*>(Digest);
  for (size_t i = 0; i < Words; ++i) korvane::StoreBe64(out + 8 * i, CurrentHash[i]);
  Burn();
}

TSHA384::TSHA384() = default;

bool TSHA384::ClassSelfTest() {
  return KnownAnswers<TSHA384>(
      L"CB00753F45A35E8BB5A03D699AC65007272C32AB0EDED1631A8B605A43FF5BED8086072BA1E7CC2358BAECA134"
      L"C825A7",
      L"09330C33F71147E83D192FC782CD1B4753111B173B3B05D22FA08086E3B0F712FCC7C71A557E2DB966C3E9FA91"
      L"746039");
}

int TSHA384::GetId() const { return ClassGetId(); }
std::wstring TSHA384::GetAlgorithm() const { return ClassGetAlgorithm(); }
int TSHA384::GetHashSize() const { return ClassGetHashSize(); }
bool TSHA384::SelfTest() const { return ClassSelfTest(); }

void TSHA384::Init() {
  static constexpr uint64_t kInitial[8] = {
      0xcbbb9d5dc1059ed8ull, 0x629a292a367cd507ull, 0x9159015a3070dd17ull, 0x152fecd8f70e5939ull,
      0x67332667ffc00b31ull, 0x8eb44a8768581511ull, 0xdb0c2e0d64f98fa7ull, 0x47b5481dbefa4fa4ull};
  Start(kInitial);
}

void TSHA384::Final(void* Digest) { Finish(Digest, 6); }

TSHA512::TSHA512() = default;

bool TSHA512::ClassSelfTest() {
  return KnownAnswers<TSHA512>(
      L"DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A2192992A274FC1A836BA3C23A3"
      L"FEEBBD454D4423643CE80E2A9AC94FA54CA49F",
      L"8E959B75DAE313DA8CF4F72814FC143F8F7779C6EB9F7FA17299AEADB6889018501D289E4900F7E4331B99DEC4"
      L"B5433AC7D329EEB6DD26545E96E55B874BE909");
}

int TSHA512::GetId() const { return ClassGetId(); }
std::wstring TSHA512::GetAlgorithm() const { return ClassGetAlgorithm(); }
int TSHA512::GetHashSize() const { return ClassGetHashSize(); }
bool TSHA512::SelfTest() const { return ClassSelfTest(); }

void TSHA512::Init() {
  static constexpr uint64_t kInitial[8] = {
      0x6a09e667f3bcc908ull, 0xbb67ae8584caa73bull, 0x3c6ef372fe94f82bull, 0xa54ff53a5f1d36f1ull,
      0x510e527fade682d1ull, 0x9b05688c2b3e6c1full, 0x1f83d9abfb41bd6bull, 0x5be0cd19137e2179ull};
  Start(kInitial);
}

void TSHA512::Final(void* Digest) { Finish(Digest, 8); }
