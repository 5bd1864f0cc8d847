#include "hash/uSHA1.h"

namespace korvane {

// The initial hash value H(0).
const uint32_t Sha1Class::kInitialHash[5] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u,
                                             0xc3d2e1f0u};

const KnownAnswer Sha1Class::kKnownAnswers[2] = {
    {"abc", L"A9993E364706816ABA3E25717850C26C9CD0D89D"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     L"84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
};

}  // namespace korvane

template class korvane::TBlockHash<korvane::Sha1Block>;
template class korvane::TAlgorithmHash<TSHA1, korvane::TBlockHash<korvane::Sha1Block>,
                                       korvane::Sha1Class>;

TSHA1::TSHA1() = default;
TSHA1::~TSHA1() = default;
