// Bytes in memory handed to a checksum reader in pieces of chosen sizes (the
// last size repeats), optionally failing after a number of reads.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ChecksumReader.h"

namespace korvane::testing_sources {

class TChunkedSource final : public TByteSource {
 public:
  TChunkedSource(std::string_view Bytes, std::vector<size_t> Sizes,
                 std::optional<size_t> FailAtRead = std::nullopt)
      : bytes_(Bytes), sizes_(std::move(Sizes)), failAt_(FailAtRead) {}

  std::optional<size_t> Read(void* Buffer, size_t Size) override {
    if (failAt_ && reads_ == *failAt_) return std::nullopt;
    const size_t piece = sizes_.empty() ? Size : sizes_[std::min(reads_, sizes_.size() - 1)];
    ++reads_;
    const size_t count = std::min({Size, std::max<size_t>(piece, 1), bytes_.size() - at_});
    std::memcpy(Buffer, bytes_.data() + at_, count);
    at_ += count;
    return count;
  }

  size_t Reads() const { return reads_; }

 private:
  std::string_view bytes_;
  std::vector<size_t> sizes_;
  std::optional<size_t> failAt_;
  size_t reads_ = 0;
  size_t at_ = 0;
};

// Every item a reader gives, asked for `Most` at a time.
inline std::vector<TChecksumItem> ReadAllItems(TChecksumReader& Reader, size_t Most) {
  std::vector<TChecksumItem> items;
  std::vector<TChecksumItem> batch;
  while (Reader.Next(batch, Most)) {
    items.insert(items.end(), batch.begin(), batch.end());
    batch.clear();
  }
  return items;
}

}  // namespace korvane::testing_sources
