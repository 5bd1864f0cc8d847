#include "hash/uSHA3.h"

namespace korvane {

const KnownAnswer Sha3_256Class::kKnownAnswers[2] = {
    {"", L"A7FFC6F8BF1ED76651C14756A061D662F580FF4DE43B49FA82D80A4B80F8434A"},
    {"abc", L"3A985DA74FE225B2045C172D6BD390BD855F086E3E9D525B46BFE24511431532"},
};

const KnownAnswer Sha3_512Class::kKnownAnswers[2] = {
    {"",
     L"A69F73CCA23A9AC5C8B567DC185A756E97C982164FE25859E0D1DCC1475C80A615B2123AF1F5F94C11E3E9402C3A"
     L"C558F500199D95B6D3E301758586281DCD26"},
    {"abc",
     L"B751850B1A57168A5693CD924B6B096E08F621827444F70D884F5D0240D2712E10E116E9192AF3C91A7EC57647E3"
     L"934057340B4CF408D5A56592F8274EEC53F0"},
};

}  // namespace korvane

template class korvane::TSpongeHash<korvane::Sha3_256Sponge>;
template class korvane::TSpongeHash<korvane::Sha3_512Sponge>;
template class korvane::TAlgorithmHash<TSHA3_256, korvane::TSpongeHash<korvane::Sha3_256Sponge>,
                                       korvane::Sha3_256Class>;
template class korvane::TAlgorithmHash<TSHA3_512, korvane::TSpongeHash<korvane::Sha3_512Sponge>,
                                       korvane::Sha3_512Class>;

TSHA3_256::TSHA3_256() = default;
TSHA3_256::~TSHA3_256() = default;
TSHA3_512::TSHA3_512() = default;
TSHA3_512::~TSHA3_512() = default;
