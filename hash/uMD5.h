// MD5 (RFC 1321).
#pragma once

#include <cstddef>
#include <cstdint>

#include "hash/blocks.h"
#include "hash/framing.h"
#include "hash/uHash.h"

namespace korvane {

// Four chaining words, 64-byte blocks, little-endian words and bit count.
struct Md5Block {
  using Word = uint32_t;
  using Count = uint32_t;
  static constexpr size_t kWords = 4;
  static constexpr size_t kBlockSize = 64;
  static constexpr ByteOrder kOrder = ByteOrder::Little;
  static blocks::Md5Fn Compress() { return blocks::ActiveMd5(); }
};

struct Md5Class {
  static constexpr int kId = 16;
  static constexpr const wchar_t* kAlgorithm = L"MD5";
  static constexpr int kHashSize = 128;
  static const uint32_t kInitialHash[4];
  static const KnownAnswer kKnownAnswers[2];
};

}  // namespace korvane

class TMD5 : public korvane::TAlgorithmHash<TMD5, korvane::TBlockHash<korvane::Md5Block>,
                                            korvane::Md5Class> {
 public:
  TMD5();
  ~TMD5() override;
};

extern template class korvane::TBlockHash<korvane::Md5Block>;
extern template class korvane::TAlgorithmHash<TMD5, korvane::TBlockHash<korvane::Md5Block>,
                                              korvane::Md5Class>;
