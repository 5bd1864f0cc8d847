// The digest of a message fed to a fresh object of a hash class in pieces of
// a given size, as digest text: for the tests that hold a class to a peer or
// its paths to each other.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hash/uHash.h"

namespace korvane::testing_hashes {

template <class Hash>
std::wstring DigestInPieces(const std::vector<uint8_t>& bytes, size_t piece) {
  Hash hash;
  hash.Init();
  for (size_t at = 0; at < bytes.size(); at += piece) {
    hash.Update(bytes.data() + at, static_cast<uint32_t>(std::min(piece, bytes.size() - at)));
  }
  uint8_t digest[64];
  hash.Final(digest);
  return DigestToHex(digest, static_cast<size_t>(hash.GetHashSize() / 8));
}

}  // namespace korvane::testing_hashes
