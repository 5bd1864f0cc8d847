#include "hash/uXXH3.h"

#include <cstddef>

#include "hash/wipe.h"

TXXH3_128::~TXXH3_128() {
  if (fInitialized) TXXH3_128::Burn();
}

const korvane::KnownAnswer korvane::Xxh3_128Class::kKnownAnswers[2] = {
    {"", L"99AA06D3014798D86001C324468D497F"},
    {"abc", L"06B05AB6733A618578AF5F94892F3950"},
};

void* TXXH3_128::State() {
  const auto at = reinterpret_cast<uintptr_t>(storage_);
  const uintptr_t aligned =
      (at + korvane::kXxh3StateAlign - 1) & ~uintptr_t{korvane::kXxh3StateAlign - 1};
  return storage_ + (aligned - at);
}

void TXXH3_128::Init() {
  fns_ = korvane::blocks::ActiveXxh3();
  fns_->Reset(State());
  fInitialized = true;
}

void TXXH3_128::Update(const void* Buffer, uint32_t Size) {
  if (!fInitialized) RaiseNotInitialized();
  fns_->Update(State(), static_cast<const uint8_t*>(Buffer), Size);
}

void TXXH3_128::Final(void* Digest) {
  if (!fInitialized) RaiseNotInitialized();
  fns_->Digest(State(), static_cast<uint8_t*>(Digest));
  Burn();
}

void TXXH3_128::Burn() {
  korvane::SecureWipe(storage_, sizeof storage_);
  fInitialized = false;
}
