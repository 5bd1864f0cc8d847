// The hash classes against OpenSSL on random messages fed in random pieces,
// under every block function this build and processor can run, and on
// messages past 2^29 bytes.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "hash/blocks.h"
#include "hash/uHash.h"
#include "hash/uMD5.h"
#include "hash/uSHA1.h"
#include "hash/uSHA256.h"
#include "hash/uSHA512.h"
#include "tests/common/block_paths.h"

namespace {

namespace blocks = korvane::blocks;

struct Algorithm {
  const char* name;
  blocks::Algo block;
  size_t blockSize;
  const EVP_MD* (*oracle)();
  std::unique_ptr<THash> (*make)();
};

template <class T>
std::unique_ptr<THash> MakeHash() {
  return std::make_unique<T>();
}

const Algorithm kAlgorithms[] = {
    {"MD5", blocks::Algo::Md5, 64, EVP_md5, MakeHash<TMD5>},
    {"SHA1", blocks::Algo::Sha1, 64, EVP_sha1, MakeHash<TSHA1>},
    {"SHA256", blocks::Algo::Sha256, 64, EVP_sha256, MakeHash<TSHA256>},
    {"SHA384", blocks::Algo::Sha512, 128, EVP_sha384, MakeHash<TSHA384>},
    {"SHA512", blocks::Algo::Sha512, 128, EVP_sha512, MakeHash<TSHA512>},
};

std::wstring OracleDigest(const Algorithm& alg, const uint8_t* data, size_t size) {
  std::array<uint8_t, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(data, size, digest.data(), &length, alg.oracle(), nullptr) != 1) return L"?";
  return DigestToHex(digest.data(), length);
}

std::wstring Finish(THash& hash) {
  std::array<uint8_t, 64> digest{};
  hash.Final(digest.data());
  return DigestToHex(digest.data(), hash.GetHashSize() / 8);
}

// Every path of every algorithm that this build has, by index.
std::vector<std::tuple<int, size_t>> EveryPath() {
  std::vector<std::tuple<int, size_t>> all;
  for (int a = 0; a < 5; ++a) {
    for (size_t i = 0; i < blocks::PathCount(kAlgorithms[a].block); ++i) all.emplace_back(a, i);
  }
  return all;
}

class AgainstOpenSsl : public testing::TestWithParam<std::tuple<int, size_t>> {
 protected:
  const Algorithm& alg() const { return kAlgorithms[std::get<0>(GetParam())]; }

  void SetUp() override {
    const size_t path = std::get<1>(GetParam());
    if (!blocks::PathRunnable(alg().block, path)) {
      GTEST_SKIP() << "the " << blocks::PathName(alg().block, path) << " path of " << alg().name
                   << " is not in this build or not for this processor";
    }
    ASSERT_TRUE(blocks::ForcePath(alg().block, path));
  }
  void TearDown() override { blocks::Force(alg().block, blocks::Impl::Auto); }
};

TEST_P(AgainstOpenSsl, RandomMessagesInRandomPieces) {
  std::mt19937 rng(20240611u + std::get<0>(GetParam()));
  const size_t block = alg().blockSize;
  auto hash = alg().make();
  std::vector<uint8_t> msg;
  for (int round = 0; round < 400; ++round) {
    // Mostly a few blocks; now and then long enough for many whole blocks per call.
    const size_t size = round % 10 == 9 ? std::uniform_int_distribution<size_t>(0, 300000)(rng)
                                        : std::uniform_int_distribution<size_t>(0, 6 * block)(rng);
    msg.resize(size);
    for (auto& b : msg) b = static_cast<uint8_t>(rng());
    const size_t maxPiece = std::uniform_int_distribution<int>(0, 2)(rng) == 0 ? 3 * block
                            : round % 2 == 0                                   ? block + 1
                                                                               : size + 1;
    hash->Init();
    std::vector<size_t> pieces;
    for (size_t at = 0; at < size;) {
      const size_t piece =
          std::min(size - at, std::uniform_int_distribution<size_t>(0, maxPiece)(rng));
      hash->Update(msg.data() + at, static_cast<uint32_t>(piece));
      pieces.push_back(piece);
      at += piece;
    }
    const std::wstring got = Finish(*hash);
    if (got != OracleDigest(alg(), msg.data(), size)) {
      ADD_FAILURE() << "message of " << size << " bytes in " << pieces.size() << " pieces, round "
                    << round;
      return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllAlgorithms, AgainstOpenSsl, testing::ValuesIn(EveryPath()),
                         [](const testing::TestParamInfo<AgainstOpenSsl::ParamType>& p) {
                           const Algorithm& a = kAlgorithms[std::get<0>(p.param)];
                           return std::string(a.name) +
                                  korvane::testing_paths::TestNamePart(
                                      blocks::PathName(a.block, std::get<1>(p.param)));
                         });

// Past 2^29 bytes the bit count needs its high word; fed in other ways than the
// fixed-digest cases that run on every platform.
class LongMessagesAgainstOpenSsl : public testing::Test {
 protected:
  static constexpr size_t kMiB = size_t(1) << 20;
  static constexpr size_t kGiant = (size_t(1) << 29) + 3 * kMiB + 77;

  static void SetUpTestSuite() {
    data_ = new std::vector<uint8_t>(kGiant);
    std::mt19937 rng(7);
    for (size_t i = 0; i < 2 * kMiB; ++i) (*data_)[i] = static_cast<uint8_t>(rng());
    // Then copies of the first MiB at shifting offsets, so no two MiB pieces are equal.
    for (size_t at = 2 * kMiB; at < kGiant; at += kMiB) {
      const size_t n = std::min(kMiB, kGiant - at);
      std::memcpy(data_->data() + at, data_->data() + (at / kMiB) % 4096, n);
    }
  }
  static void TearDownTestSuite() {
    delete data_;
    data_ = nullptr;
  }

  static std::vector<uint8_t>* data_;
};
std::vector<uint8_t>* LongMessagesAgainstOpenSsl::data_ = nullptr;

TEST_F(LongMessagesAgainstOpenSsl, Md5InMiBPieces) {
  TMD5 hash;
  hash.Init();
  for (size_t at = 0; at < kGiant; at += kMiB) {
    hash.Update(data_->data() + at, static_cast<uint32_t>(std::min(kMiB, kGiant - at)));
  }
  EXPECT_EQ(Finish(hash), OracleDigest(kAlgorithms[0], data_->data(), kGiant));
}

TEST_F(LongMessagesAgainstOpenSsl, Sha1InOneCall) {
  TSHA1 hash;
  hash.Init();
  hash.Update(data_->data(), static_cast<uint32_t>(kGiant));
  EXPECT_EQ(Finish(hash), OracleDigest(kAlgorithms[1], data_->data(), kGiant));
}

TEST_F(LongMessagesAgainstOpenSsl, Sha256InUnevenPieces) {
  TSHA256 hash;
  hash.Init();
  size_t at = 0;
  for (size_t i = 0; at < kGiant; ++i) {
    const size_t piece = std::min(kGiant - at, i % 2 == 0 ? kMiB - 1 : kMiB + 1);
    hash.Update(data_->data() + at, static_cast<uint32_t>(piece));
    at += piece;
  }
  EXPECT_EQ(Finish(hash), OracleDigest(kAlgorithms[2], data_->data(), kGiant));
}

TEST_F(LongMessagesAgainstOpenSsl, Sha512InOneCall) {
  TSHA512 hash;
  hash.Init();
  hash.Update(data_->data(), static_cast<uint32_t>(kGiant));
  EXPECT_EQ(Finish(hash), OracleDigest(kAlgorithms[4], data_->data(), kGiant));
}

}  // namespace
