// The hash objects of the chosen kinds, in the fixed order in which they are
// fed: made and initialized together, fed together (UpdateTogether, so that
// several digests share each pass over the bytes) and finished into digest
// values.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "hash/Digest.h"
#include "hash/DigestKind.h"
#include "hash/HashFactory.h"
#include "hash/UpdateTogether.h"

namespace korvane {

class TChosenHashes {
 public:
  explicit TChosenHashes(const TDigestSet& kinds) {
    for (size_t i = 0; i < kDigestKinds; ++i) {
      if (!kinds[i]) continue;
      owned_[i] = MakeHash(DigestKindAt(i));
      owned_[i]->Init();
      hashes_[count_++] = owned_[i].get();
    }
  }

  // Plain pointers, for the guarded read, which must own nothing.
  THash* const* data() const { return hashes_.data(); }
  size_t count() const { return count_; }

  void Feed(const uint8_t* data, size_t length) const {
    UpdateTogether(hashes_.data(), count_, data, static_cast<uint32_t>(length));
  }

  // The digest of each chosen kind into `digests`; the others untouched.
  void Finish(TDigests& digests) {
    for (size_t i = 0; i < kDigestKinds; ++i) {
      if (!owned_[i]) continue;
      TDigest digest;
      digest.Kind = DigestKindAt(i);
      owned_[i]->Final(digest.Bytes.data());
      digests[i] = digest;
    }
  }

 private:
  std::array<std::unique_ptr<THash>, kDigestKinds> owned_;
  std::array<THash*, kDigestKinds> hashes_{};
  size_t count_ = 0;
};

}  // namespace korvane
