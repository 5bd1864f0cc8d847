#include "hash/uMD5.h"

namespace korvane {

// The initial words A to D.
const uint32_t Md5Class::kInitialHash[4] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};

const KnownAnswer Md5Class::kKnownAnswers[2] = {
    {"abc", L"900150983CD24FB0D6963F7D28E17F72"},
    {"abcdefghijklmnopqrstuvwxyz", L"C3FCD3D76192E4007DFB496CCA67E13B"},
};

}  // namespace korvane

template class korvane::TBlockHash<korvane::Md5Block>;
template class korvane::TAlgorithmHash<TMD5, korvane::TBlockHash<korvane::Md5Block>,
                                       korvane::Md5Class>;

TMD5::TMD5() = default;
TMD5::~TMD5() = default;
