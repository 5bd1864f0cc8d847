// Read-only view of a hash object's working state, for tests: the bit count,
// the buffered bytes and the chaining words of whichever algorithm class the
// object is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "hash/uHash.h"
#include "hash/uMD5.h"
#include "hash/uSHA1.h"
#include "hash/uSHA256.h"
#include "hash/uSHA512.h"

struct HashState {
  bool initialized = false;
  uint64_t lenHi = 0;
  uint64_t lenLo = 0;
  uint32_t index = 0;
  std::vector<uint8_t> buffer;  // HashBuffer, block size bytes
  std::vector<uint8_t> chain;   // CurrentHash as bytes

  bool operator==(const HashState&) const = default;
};

struct HashInspector {
  // Where the two arrays live inside the object.
  struct Fields {
    std::span<const uint8_t> buffer;
    std::span<const uint8_t> chain;
  };

  static Fields FieldsOf(const THash& hash) {
    if (auto* h = dynamic_cast<const TMD5*>(&hash)) return Make(*h);
    if (auto* h = dynamic_cast<const TSHA1*>(&hash)) return Make(*h);
    if (auto* h = dynamic_cast<const TSHA256*>(&hash)) return Make(*h);
    if (auto* h = dynamic_cast<const TSHA512Base*>(&hash)) return Make(*h);
    return {};
  }

  static HashState StateOf(const THash& hash) {
    HashState s;
    s.initialized = hash.Initialized();
    if (auto* h = dynamic_cast<const TMD5*>(&hash)) Counts(*h, s);
    if (auto* h = dynamic_cast<const TSHA1*>(&hash)) Counts(*h, s);
    if (auto* h = dynamic_cast<const TSHA256*>(&hash)) Counts(*h, s);
    if (auto* h = dynamic_cast<const TSHA512Base*>(&hash)) Counts(*h, s);
    const Fields f = FieldsOf(hash);
    s.buffer.assign(f.buffer.begin(), f.buffer.end());
    s.chain.assign(f.chain.begin(), f.chain.end());
    return s;
  }

 private:
  template <class T>
  static Fields Make(const T& h) {
    return {std::span<const uint8_t>(h.HashBuffer, sizeof h.HashBuffer),
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(h.CurrentHash),
                                     sizeof h.CurrentHash)};
  }

  template <class T>
  static void Counts(const T& h, HashState& s) {
    s.lenHi = static_cast<uint64_t>(h.LenHi);
    s.lenLo = static_cast<uint64_t>(h.LenLo);
    s.index = h.Index;
  }
};
