#include "hash/uCRC32.h"

#include "hash/crc32.h"

TCRC32::~TCRC32() {
  if (fInitialized) TCRC32::Burn();
}

const korvane::KnownAnswer korvane::Crc32Class::kKnownAnswers[1] = {
    {"123456789", L"CBF43926"},
};

void TCRC32::Init() {
  register_ = 0xFFFFFFFFu;
  fInitialized = true;
}

void TCRC32::Update(const void* Buffer, uint32_t Size) {
  if (!fInitialized) RaiseNotInitialized();
  register_ = korvane::ActiveCrc32()(register_, static_cast<const uint8_t*>(Buffer), Size);
}

void TCRC32::Final(void* Digest) {
  if (!fInitialized) RaiseNotInitialized();
  const uint32_t crc = ~register_;
  auto* out = static_cast<uint8_t*>(Digest);
  out[0] = static_cast<uint8_t>(crc >> 24);
  out[1] = static_cast<uint8_t>(crc >> 16);
  out[2] = static_cast<uint8_t>(crc >> 8);
  out[3] = static_cast<uint8_t>(crc);
  Burn();
}

void TCRC32::Burn() {
  register_ = 0;
  fInitialized = false;
}
