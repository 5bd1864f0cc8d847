#include "hash/uSHA256.h"

namespace korvane {

// The initial hash value H(0).
const uint32_t Sha256Class::kInitialHash[8] = {0x6a09e667u, 0xbb67ae85u, 0x3c6ef372u, 0xa54ff53au,
                                               0x510e527fu, 0x9b05688cu, 0x1f83d9abu, 0x5be0cd19u};

const KnownAnswer Sha256Class::kKnownAnswers[2] = {
    {"abc", L"BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     L"248D6A61D20638B8E5C026930C3E6039A33CE45964FF2167F6ECEDD419DB06C1"},
};

}  // namespace korvane

template class korvane::TBlockHash<korvane::Sha256Block>;
template class korvane::TAlgorithmHash<TSHA256, korvane::TBlockHash<korvane::Sha256Block>,
                                       korvane::Sha256Class>;

TSHA256::TSHA256() = default;
TSHA256::~TSHA256() = default;
