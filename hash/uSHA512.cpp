#include "hash/uSHA512.h"

namespace korvane {

namespace {

constexpr char kLongMessage[] =
    "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopq"
    "rsmnopqrstnopqrstu";

}  // namespace

// The initial hash values H(0).
const uint64_t Sha384Class::kInitialHash[8] = {
    0xcbbb9d5dc1059ed8ull, 0x629a292a367cd507ull, 0x9159015a3070dd17ull, 0x152fecd8f70e5939ull,
    0x67332667ffc00b31ull, 0x8eb44a8768581511ull, 0xdb0c2e0d64f98fa7ull, 0x47b5481dbefa4fa4ull};

const uint64_t Sha512Class::kInitialHash[8] = {
    0x6a09e667f3bcc908ull, 0xbb67ae8584caa73bull, 0x3c6ef372fe94f82bull, 0xa54ff53a5f1d36f1ull,
    0x510e527fade682d1ull, 0x9b05688c2b3e6c1full, 0x1f83d9abfb41bd6bull, 0x5be0cd19137e2179ull};

const KnownAnswer Sha384Class::kKnownAnswers[2] = {
    {"abc",
     L"CB00753F45A35E8BB5A03D699AC65007272C32AB0EDED1631A8B605A43FF5BED8086072BA1E7CC2358BAECA134"
     L"C825A7"},
    {kLongMessage,
     L"09330C33F71147E83D192FC782CD1B4753111B173B3B05D22FA08086E3B0F712FCC7C71A557E2DB966C3E9FA91"
     L"746039"},
};

const KnownAnswer Sha512Class::kKnownAnswers[2] = {
    {"abc",
     L"DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A2192992A274FC1A836BA3C23A3"
     L"FEEBBD454D4423643CE80E2A9AC94FA54CA49F"},
    {kLongMessage,
     L"8E959B75DAE313DA8CF4F72814FC143F8F7779C6EB9F7FA17299AEADB6889018501D289E4900F7E4331B99DEC4"
     L"B5433AC7D329EEB6DD26545E96E55B874BE909"},
};

}  // namespace korvane

template class korvane::TBlockHash<korvane::Sha512Block>;
template class korvane::TAlgorithmHash<TSHA384, TSHA512Base, korvane::Sha384Class>;
template class korvane::TAlgorithmHash<TSHA512, TSHA512Base, korvane::Sha512Class>;

TSHA512Base::TSHA512Base() = default;
TSHA512Base::~TSHA512Base() = default;

TSHA384::TSHA384() = default;

TSHA512::TSHA512() = default;
