#include "hash/uBLAKE3.h"

#include "hash/wipe.h"

extern "C" {
#include "blake3.h"
// The implementation's feature word, open for tests (BLAKE3_TESTING).
extern uint32_t g_cpu_features;
uint32_t get_cpu_features(void);
}

struct TBLAKE3::State {
  blake3_hasher hasher;
};

TBLAKE3::TBLAKE3() : state_(std::make_unique<State>()) {}

TBLAKE3::~TBLAKE3() {
  if (fInitialized) TBLAKE3::Burn();
}

const korvane::KnownAnswer korvane::Blake3Class::kKnownAnswers[1] = {
    {"", L"AF1349B9F5F9A1A6A0404DEA36DCC9499BCB25C9ADC112B7CC9A93CAE41F3262"},
};

void TBLAKE3::Init() {
  blake3_hasher_init(&state_->hasher);
  fInitialized = true;
}

void TBLAKE3::Update(const void* Buffer, uint32_t Size) {
  if (!fInitialized) RaiseNotInitialized();
  blake3_hasher_update(&state_->hasher, Buffer, Size);
}

void TBLAKE3::Final(void* Digest) {
  if (!fInitialized) RaiseNotInitialized();
  blake3_hasher_finalize(&state_->hasher, static_cast<uint8_t*>(Digest), BLAKE3_OUT_LEN);
  Burn();
}

void TBLAKE3::Burn() {
  korvane::SecureWipe(&state_->hasher, sizeof state_->hasher);
  fInitialized = false;
}

namespace korvane {

uint32_t DetectedBlake3Features() {
  static const uint32_t detected = [] {
    g_cpu_features = 1u << 30;  // undefined: detect anew
    return get_cpu_features();
  }();
  return detected;
}

void ForceBlake3Features(uint32_t Features) {
  g_cpu_features = DetectedBlake3Features() & Features;
}

}  // namespace korvane
