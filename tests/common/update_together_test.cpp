// Several objects fed at once must end exactly as if each had been fed on its
// own with Update, in list order: every subset of the five algorithms, lengths
// on both sides of the block boundaries, objects that start with a partly
// filled block, every forced choice of block functions; objects that repeat,
// that share a class, that are not initialized or that bring an Update of
// their own. Runs natively and in both Windows builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "hash/HashFactory.h"
#include "hash/UpdateTogether.h"
#include "hash/blocks.h"
#include "hash/uHash.h"
#include "hash/uMD5.h"
#include "hash/uSHA1.h"
#include "hash/uSHA256.h"
#include "hash/uSHA512.h"
#include "tests/common/block_paths.h"
#include "tests/common/hash_inspector.h"

namespace {

namespace blocks = korvane::blocks;
using blocks::Algo;
using blocks::Impl;

using Alg = TDigestKind;
constexpr Alg kMd5 = Alg::MD5, kSha1 = Alg::SHA1, kSha256 = Alg::SHA256, kSha384 = Alg::SHA384,
              kSha512 = Alg::SHA512;
constexpr Alg kAllAlgs[] = {kMd5, kSha1, kSha256, kSha384, kSha512};
constexpr Algo kAllBlockAlgos[] = {Algo::Md5, Algo::Sha1, Algo::Sha256, Algo::Sha512};

// Byte i is (i + seed) mod 251, so no block repeats another.
std::vector<uint8_t> Pattern(size_t n, size_t seed = 0) {
  std::vector<uint8_t> bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>((i + seed) % 251);
  return bytes;
}

// One forced path per block algorithm (by index, as the dispatch tables
// have them), restored to the automatic choice when it ends.
class ForcedPaths {
 public:
  explicit ForcedPaths(const std::vector<size_t>& paths) {
    for (int i = 0; i < 4; ++i) forced_ &= blocks::ForcePath(kAllBlockAlgos[i], paths[i]);
  }
  // The same choice for all four.
  explicit ForcedPaths(Impl impl) {
    for (Algo algo : kAllBlockAlgos) forced_ &= blocks::Force(algo, impl);
  }
  ~ForcedPaths() {
    for (Algo algo : kAllBlockAlgos) blocks::Force(algo, Impl::Auto);
  }
  ForcedPaths(const ForcedPaths&) = delete;
  ForcedPaths& operator=(const ForcedPaths&) = delete;

  bool Forced() const { return forced_; }

 private:
  bool forced_ = true;
};

// Every combination of the paths that this build and processor can run, for
// the four block algorithms.
std::vector<std::vector<size_t>> EveryForcedChoice() {
  std::vector<std::vector<size_t>> choices = {{}};
  for (Algo algo : kAllBlockAlgos) {
    std::vector<std::vector<size_t>> next;
    for (const auto& choice : choices) {
      for (size_t path = 0; path < blocks::PathCount(algo); ++path) {
        if (!blocks::PathRunnable(algo, path)) continue;
        next.push_back(choice);
        next.back().push_back(path);
      }
    }
    choices = std::move(next);
  }
  return choices;
}

std::string Describe(const std::vector<size_t>& choice) {
  std::string text;
  for (size_t i = 0; i < choice.size(); ++i) {
    text += std::string(i == 0 ? "" : "/") + blocks::PathName(kAllBlockAlgos[i], choice[i]);
  }
  return text;
}

// The object fed together ends in the same state as its twin fed alone, and
// in a state Update itself could leave: a bit count of all bytes fed, fewer
// buffered bytes than a block, the rest of the buffer zero.
void ExpectFedAlike(const THash& together, const THash& alone, uint64_t bytesFed) {
  const HashState state = HashInspector::StateOf(together);
  EXPECT_EQ(state, HashInspector::StateOf(alone));
  EXPECT_TRUE(state.initialized);
  EXPECT_EQ(state.lenHi, 0u);
  EXPECT_EQ(state.lenLo, 8 * bytesFed);
  ASSERT_LT(state.index, state.buffer.size());
  EXPECT_EQ(state.index, bytesFed % state.buffer.size());
  for (size_t i = state.index; i < state.buffer.size(); ++i) {
    ASSERT_EQ(state.buffer[i], 0) << "buffer byte " << i << " after index " << state.index;
  }
}

// Bytes fed to object i before the joint update, per mode: none, whole
// blocks only (empty buffer, non-trivial state), a different partial block
// for each object, and partial blocks for every second object only.
size_t PrefixLength(int mode, size_t i) {
  switch (mode) {
    case 0:
      return 0;
    case 1:
      return 256;
    case 2:
      return 1 + 17 * i;
    default:
      return i % 2 == 1 ? 5 + 128 * i : 0;
  }
}
constexpr int kPrefixModes = 4;

constexpr size_t kLengths[] = {0, 1, 55, 63, 64, 65, 127, 128, 129, 191, 192, 256, 257, 1000, 2373};

TEST(UpdateTogether, EqualsSeparateUpdatesForEverySubsetLengthStateAndPath) {
  const std::vector<uint8_t> source = Pattern(2373 + 2, 7);
  const std::vector<uint8_t> prefixSource = Pattern(1024, 99);
  for (const std::vector<size_t>& choice : EveryForcedChoice()) {
    ForcedPaths forced(choice);
    ASSERT_TRUE(forced.Forced());
    for (int subset = 1; subset < 32; ++subset) {
      std::vector<Alg> algs;
      for (Alg alg : kAllAlgs) {
        if ((subset & (1 << static_cast<int>(alg))) != 0) algs.push_back(alg);
      }
      for (size_t length : kLengths) {
        for (int mode = 0; mode < kPrefixModes; ++mode) {
          SCOPED_TRACE(testing::Message() << "paths " << Describe(choice) << " subset " << subset
                                          << " length " << length << " prefix mode " << mode);
          std::vector<std::unique_ptr<THash>> together, alone;
          std::vector<THash*> list;
          for (size_t i = 0; i < algs.size(); ++i) {
            together.push_back(MakeHash(algs[i]));
            alone.push_back(MakeHash(algs[i]));
            const size_t prefix = PrefixLength(mode, i);
            for (auto* h : {together.back().get(), alone.back().get()}) {
              h->Init();
              h->Update(prefixSource.data(), static_cast<uint32_t>(prefix));
            }
            list.push_back(together.back().get());
          }
          // Not always on an aligned address.
          const uint8_t* data = source.data() + length % 3;
          UpdateTogether(list.data(), list.size(), data, static_cast<uint32_t>(length));
          for (size_t i = 0; i < algs.size(); ++i) {
            alone[i]->Update(data, static_cast<uint32_t>(length));
            ExpectFedAlike(*together[i], *alone[i], PrefixLength(mode, i) + length);
          }
          if (HasFailure()) return;
        }
      }
    }
  }
}

// Views as the file digests feed them: 1 MiB, then a last one of any length.
TEST(UpdateTogether, MiBViewsOfAllFiveGiveTheStandardDigests) {
  const std::vector<uint8_t> data = Pattern(2 * 1048576 + 3);
  std::vector<std::unique_ptr<THash>> hashes, twins;
  std::vector<THash*> list;
  for (Alg alg : kAllAlgs) {
    hashes.push_back(MakeHash(alg));
    twins.push_back(MakeHash(alg));
    hashes.back()->Init();
    twins.back()->Init();
    list.push_back(hashes.back().get());
  }
  for (size_t offset = 0; offset < data.size(); offset += 1048576) {
    const auto n = static_cast<uint32_t>(std::min<size_t>(1048576, data.size() - offset));
    UpdateTogether(list.data(), list.size(), data.data() + offset, n);
  }
  for (size_t i = 0; i < twins.size(); ++i) {
    twins[i]->Update(data.data(), static_cast<uint32_t>(data.size()));
    ExpectFedAlike(*hashes[i], *twins[i], data.size());
  }
}

// An object listed twice is fed twice, in list order; objects of one class
// are each fed once; a list longer than the runs that are fused at once is
// fed whole.
TEST(UpdateTogether, RepeatedObjectsAndObjectsOfOneClass) {
  const std::vector<uint8_t> data = Pattern(1000 + 200);
  for (Impl impl : {Impl::Auto, Impl::Portable}) {
    for (size_t length : {size_t(0), size_t(64), size_t(200), size_t(1000)}) {
      SCOPED_TRACE(testing::Message() << (impl == Impl::Auto ? "automatic" : "portable")
                                      << " paths, length " << length);
      ForcedPaths forced(impl);
      const Alg algs[] = {kMd5, kSha512, kMd5, kSha384, kSha512, kSha1, kSha512, kSha256, kSha1};
      std::vector<std::unique_ptr<THash>> together, alone;
      for (size_t i = 0; i < std::size(algs); ++i) {
        together.push_back(MakeHash(algs[i]));
        alone.push_back(MakeHash(algs[i]));
        together.back()->Init();
        alone.back()->Init();
      }
      // Positions into the objects above: 0 and 1 three times each, 2 twice.
      const size_t order[] = {0, 1, 2, 3, 0, 4, 5, 6, 1, 7, 8, 2, 1, 0};
      std::vector<THash*> list;
      std::vector<uint64_t> fed(std::size(algs), 0);
      for (size_t k : order) {
        list.push_back(together[k].get());
        alone[k]->Update(data.data(), static_cast<uint32_t>(length));
        fed[k] += length;
      }
      UpdateTogether(list.data(), list.size(), data.data(), static_cast<uint32_t>(length));
      for (size_t i = 0; i < std::size(algs); ++i) {
        SCOPED_TRACE(testing::Message() << "object " << i);
        ExpectFedAlike(*together[i], *alone[i], fed[i]);
      }
    }
  }
}

// One object that Update would refuse, at each position in the list: the
// call raises as that Update does, the objects before it are fed, the rest
// are left exactly as they were.
TEST(UpdateTogether, RaisesWhereTheFirstUninitializedObjectIsAndStopsThere) {
  const std::vector<uint8_t> data = Pattern(300);
  const std::vector<uint8_t> prefix = Pattern(70, 3);
  // Never initialized, finished, burnt, and the abstract SHA-512 base.
  const std::vector<std::function<std::unique_ptr<THash>()>> refusing = {
      [] { return std::make_unique<TSHA256>(); },
      [] {
        auto h = std::make_unique<TMD5>();
        h->Init();
        uint8_t digest[16];
        h->Final(digest);
        return h;
      },
      [] {
        auto h = std::make_unique<TSHA512>();
        h->Init();
        h->Burn();
        return h;
      },
      [] { return std::make_unique<TSHA512Base>(); },
  };
  for (size_t kind = 0; kind < refusing.size(); ++kind) {
    for (size_t bad = 0; bad < 5; ++bad) {
      SCOPED_TRACE(testing::Message() << "refusing object " << kind << " at position " << bad);
      std::vector<std::unique_ptr<THash>> together, alone;
      std::vector<THash*> list;
      std::vector<HashState> before;
      for (size_t i = 0; i < 5; ++i) {
        if (i == bad) {
          together.push_back(refusing[kind]());
          alone.push_back(nullptr);
        } else {
          together.push_back(MakeHash(kAllAlgs[i]));
          alone.push_back(MakeHash(kAllAlgs[i]));
          for (auto* h : {together.back().get(), alone.back().get()}) {
            h->Init();
            h->Update(prefix.data(), static_cast<uint32_t>(prefix.size()));
          }
        }
        list.push_back(together.back().get());
        before.push_back(HashInspector::StateOf(*together.back()));
      }
      try {
        UpdateTogether(list.data(), list.size(), data.data(), static_cast<uint32_t>(data.size()));
        ADD_FAILURE() << "no exception";
      } catch (const EHash& e) {
        EXPECT_STREQ(e.what(), "Hash not initialized");
      }
      for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(testing::Message() << "object " << i);
        if (i < bad) {
          alone[i]->Update(data.data(), static_cast<uint32_t>(data.size()));
          ExpectFedAlike(*together[i], *alone[i], prefix.size() + data.size());
        } else {
          EXPECT_EQ(HashInspector::StateOf(*together[i]), before[i]);
        }
      }
    }
  }
}

// The abstract class itself takes the bytes without a word (its Update does
// nothing), so the objects around it are all fed.
TEST(UpdateTogether, AbstractObjectsInTheListDoNothing) {
  const std::vector<uint8_t> data = Pattern(500);
  THash plain, plain2;
  TMD5 md5, md5Alone;
  TSHA1 sha1, sha1Alone;
  TSHA512 sha512, sha512Alone;
  for (THash* h :
       std::initializer_list<THash*>{&md5, &md5Alone, &sha1, &sha1Alone, &sha512, &sha512Alone}) {
    h->Init();
  }
  THash* list[] = {&md5, &plain, &sha1, &plain2, &sha512};
  const HashState plainBefore = HashInspector::StateOf(plain);
  UpdateTogether(list, std::size(list), data.data(), static_cast<uint32_t>(data.size()));
  for (THash* h : std::initializer_list<THash*>{&md5Alone, &sha1Alone, &sha512Alone}) {
    h->Update(data.data(), static_cast<uint32_t>(data.size()));
  }
  ExpectFedAlike(md5, md5Alone, data.size());
  ExpectFedAlike(sha1, sha1Alone, data.size());
  ExpectFedAlike(sha512, sha512Alone, data.size());
  EXPECT_EQ(HashInspector::StateOf(plain), plainBefore);
  EXPECT_FALSE(plain.Initialized());
}

// A class derived from an algorithm class may feed its own way: its Update
// is the one that runs, once, in its turn.
class RecordingSha1 : public TSHA1 {
 public:
  explicit RecordingSha1(std::vector<std::string>& log) : log_(log) {}
  void Update(const void* Buffer, uint32_t Size) override {
    log_.push_back("sha1 " + std::to_string(Size));
    TSHA1::Update(Buffer, Size);
  }

 private:
  std::vector<std::string>& log_;
};

class RaisingMd5 : public TMD5 {
 public:
  void Update(const void*, uint32_t) override { throw EHash("refused by the subclass"); }
};

TEST(UpdateTogether, DerivedClassesKeepTheirOwnUpdate) {
  const std::vector<uint8_t> data = Pattern(1000);
  std::vector<std::string> log;
  RecordingSha1 recording(log);
  TSHA1 recordingAlone;
  TMD5 md5, md5Alone;
  TSHA256 sha256, sha256Alone;
  for (THash* h : std::initializer_list<THash*>{&recording, &recordingAlone, &md5, &md5Alone,
                                                &sha256, &sha256Alone}) {
    h->Init();
  }
  THash* list[] = {&md5, &recording, &sha256};
  UpdateTogether(list, std::size(list), data.data(), 1000);
  EXPECT_EQ(log, std::vector<std::string>{"sha1 1000"});
  for (THash* h : std::initializer_list<THash*>{&recordingAlone, &md5Alone, &sha256Alone}) {
    h->Update(data.data(), 1000);
  }
  ExpectFedAlike(recording, recordingAlone, 1000);
  ExpectFedAlike(md5, md5Alone, 1000);
  ExpectFedAlike(sha256, sha256Alone, 1000);

  // An exception of a derived class's own stops the call there too.
  RaisingMd5 raising;
  raising.Init();
  TSHA1 before, beforeAlone, after;
  for (THash* h : std::initializer_list<THash*>{&before, &beforeAlone, &after}) h->Init();
  THash* raisingList[] = {&before, &raising, &after};
  const HashState afterState = HashInspector::StateOf(after);
  EXPECT_THROW(UpdateTogether(raisingList, std::size(raisingList), data.data(), 1000), EHash);
  beforeAlone.Update(data.data(), 1000);
  ExpectFedAlike(before, beforeAlone, 1000);
  EXPECT_EQ(HashInspector::StateOf(after), afterState);
}

// The fused block functions stand in for an algorithm exactly when its
// accelerated path is in use: forcing the portable one keeps them away.
TEST(UpdateTogether, FusedPathsFollowTheForcedChoice) {
#if (defined(__x86_64__) || defined(__i386__)) && !defined(KORVANE_NO_SHA_NI) && \
    !defined(KORVANE_NO_INTERLEAVED)
  constexpr bool kInterleaved = true;
#else
  constexpr bool kInterleaved = false;
#endif
#if (defined(__x86_64__) || defined(__i386__)) && !defined(KORVANE_NO_AVX2) && \
    !defined(KORVANE_NO_FUSED_SHA512)
  constexpr bool kPair = true;
#else
  constexpr bool kPair = false;
#endif
  using korvane::testing_paths::Runs;
  const bool shaNi = Runs(Algo::Sha1, "sha-ni");
  const bool expected[4] = {
      kInterleaved && shaNi && Runs(Algo::Md5, "scheduled"), kInterleaved && shaNi,
      kInterleaved && Runs(Algo::Sha256, "sha-ni"),
      kPair && (Runs(Algo::Sha512, "avx2") || Runs(Algo::Sha512, "avx2-vector"))};
  for (int i = 0; i < 4; ++i) {
    const Algo algo = kAllBlockAlgos[i];
    SCOPED_TRACE(testing::Message() << "algorithm " << i);
    ASSERT_TRUE(blocks::Force(algo, Impl::Portable));
    EXPECT_FALSE(blocks::FusedUsable(algo));
    if (blocks::Force(algo, Impl::Accelerated)) {
      EXPECT_EQ(blocks::FusedUsable(algo), expected[i]);
    } else {
      EXPECT_FALSE(expected[i]);
    }
    ASSERT_TRUE(blocks::Force(algo, Impl::Auto));
    EXPECT_EQ(blocks::FusedUsable(algo), expected[i]);
  }
}

}  // namespace
