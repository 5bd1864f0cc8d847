// The framing that the algorithm classes share, written once over each
// algorithm's own traits: the state and its clearing, the feeding of bytes
// through the block buffer, the final padding and bit count, the digest in
// the algorithm's byte order, and the class's id, name, size and self-test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "hash/endian.h"
#include "hash/feed.h"
#include "hash/uHash.h"
#include "hash/wipe.h"

// The tests' read-only view of the state, a friend of the classes.
struct HashInspector;

namespace korvane {

enum class ByteOrder { Little, Big };

template <ByteOrder Order>
inline void StoreWord(uint8_t* p, uint32_t v) {
  if constexpr (Order == ByteOrder::Little) {
    StoreLe32(p, v);
  } else {
    StoreBe32(p, v);
  }
}

template <ByteOrder Order>
inline void StoreWord(uint8_t* p, uint64_t v) {
  static_assert(Order == ByteOrder::Big, "no algorithm has little-endian 64-bit words");
  StoreBe64(p, v);
}

// The state of an algorithm over blocks, its clearing and its feeding. Block
// names what differs between the algorithms:
//   Word        a chaining word (uint32_t or uint64_t)
//   Count       a word of the bit count, LenHi and LenLo
//   kWords      the number of chaining words
//   kBlockSize  the bytes of a block
//   kOrder      the byte order of the message words, the bit count and the
//               digest
//   Compress()  the block function in use, (Word*, const uint8_t*, nblocks)
// Between calls Index is below kBlockSize and every byte of HashBuffer from
// Index on is zero. Never initialized by itself: Init and Final are THash's.
template <class Block>
class TBlockHash : public THash {
 public:
  using Word = typename Block::Word;
  using Count = typename Block::Count;

  TBlockHash() = default;
  ~TBlockHash() override;

  void Burn() override;
  void Update(const void* Buffer, uint32_t Size) override;

 protected:
  // Burns, then loads the starting values and marks the object initialized.
  void Start(const Word (&InitialHash)[Block::kWords]);
  // Pads, puts the bit count in the last two Count words of the block as one
  // number in the algorithm's byte order, compresses, writes the first Words
  // chaining words to Digest in that order and burns.
  void Finish(void* Digest, size_t Words);

  Count LenHi = 0;
  Count LenLo = 0;
  uint32_t Index = 0;
  Word CurrentHash[Block::kWords] = {};
  uint8_t HashBuffer[Block::kBlockSize] = {};

 private:
  // Compresses HashBuffer once, then empties it.
  void ProcessBlock();

  friend struct ::HashInspector;
  friend struct FeedTogether;
};

// A message of a class's self-test and its digest text.
struct KnownAnswer {
  const char* Message;
  const wchar_t* Digest;
};

// What a class Derived over Base (THash or a state of its own) answers for
// itself. Class names what is the class's own:
//   kId, kAlgorithm, kHashSize  its id, name and digest size in bits
//   kKnownAnswers               the messages of its self-test and their digests
template <class Derived, class Base, class Class>
class TClassAnswers : public Base {
 public:
  static int ClassGetId() { return Class::kId; }
  static std::wstring ClassGetAlgorithm() { return Class::kAlgorithm; }
  static int ClassGetHashSize() { return Class::kHashSize; }
  // A fresh object of the class digests each message; true when every digest
  // is the one expected.
  static bool ClassSelfTest();

  int GetId() const override { return ClassGetId(); }
  std::wstring GetAlgorithm() const override { return ClassGetAlgorithm(); }
  int GetHashSize() const override { return ClassGetHashSize(); }
  bool SelfTest() const override { return ClassSelfTest(); }
};

// An algorithm class Derived over the state Base (a TBlockHash or a
// TSpongeHash), whose Class also names
//   kInitialHash                its starting values
template <class Derived, class Base, class Class>
class TAlgorithmHash : public TClassAnswers<Derived, Base, Class> {
 public:
  void Init() override;
  void Final(void* Digest) override;
};

// The members are defined out of the classes: each algorithm's header
// declares its instantiations extern and its source file instantiates them,
// so the feeding is compiled once, in the algorithm's own object file.

template <class Block>
TBlockHash<Block>::~TBlockHash() {
  if (fInitialized) TBlockHash::Burn();
}

template <class Block>
void TBlockHash<Block>::Burn() {
  LenHi = 0;
  LenLo = 0;
  Index = 0;
  SecureWipe(CurrentHash, sizeof CurrentHash);
  SecureWipe(HashBuffer, sizeof HashBuffer);
  fInitialized = false;
}

template <class Block>
void TBlockHash<Block>::Update(const void* Buffer, uint32_t Size) {
  if (!fInitialized) RaiseNotInitialized();
  AddBitCount(LenHi, LenLo, Size);
  const auto compress = Block::Compress();
  Absorb(HashBuffer, Index, Buffer, Size,
         [&](const uint8_t* data, size_t nblocks) { compress(CurrentHash, data, nblocks); });
}

template <class Block>
void TBlockHash<Block>::Start(const Word (&InitialHash)[Block::kWords]) {
  Burn();
  std::memcpy(CurrentHash, InitialHash, sizeof CurrentHash);
  fInitialized = true;
}

template <class Block>
void TBlockHash<Block>::ProcessBlock() {
  Block::Compress()(CurrentHash, HashBuffer, 1);
  Index = 0;
  std::memset(HashBuffer, 0, sizeof HashBuffer);
}

template <class Block>
void TBlockHash<Block>::Finish(void* Digest, size_t Words) {
  if (!fInitialized) RaiseNotInitialized();
  constexpr size_t kCountAt = Block::kBlockSize - 2 * sizeof(Count);
  using CountBits = std::make_unsigned_t<Count>;
  constexpr bool kLowFirst = Block::kOrder == ByteOrder::Little;
  HashBuffer[Index] = 0x80;
  if (Index >= kCountAt) ProcessBlock();
  StoreWord<Block::kOrder>(HashBuffer + kCountAt,
                           static_cast<CountBits>(kLowFirst ? LenLo : LenHi));
  StoreWord<Block::kOrder>(HashBuffer + kCountAt + sizeof(Count),
                           static_cast<CountBits>(kLowFirst ? LenHi : LenLo));
  ProcessBlock();
  auto* out = static_cast<uint8_t*>(Digest);
  for (size_t i = 0; i < Words; ++i)
    StoreWord<Block::kOrder>(out + sizeof(Word) * i, CurrentHash[i]);
  Burn();
}

template <class Derived, class Base, class Class>
bool TClassAnswers<Derived, Base, Class>::ClassSelfTest() {
  Derived hash;
  uint8_t digest[Class::kHashSize / 8];
  bool passed = true;
  for (const KnownAnswer& answer : Class::kKnownAnswers) {
    hash.Init();
    hash.UpdateStr(answer.Message);
    hash.Final(digest);
    passed = DigestToHex(digest, sizeof digest) == answer.Digest && passed;
  }
  return passed;
}

template <class Derived, class Base, class Class>
void TAlgorithmHash<Derived, Base, Class>::Init() {
  this->Start(Class::kInitialHash);
}

template <class Derived, class Base, class Class>
void TAlgorithmHash<Derived, Base, Class>::Final(void* Digest) {
  this->Finish(Digest, Class::kHashSize / 8 / sizeof(typename Base::Word));
}

}  // namespace korvane
