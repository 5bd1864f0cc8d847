// SHA3-256 and SHA3-512 against NIST's byte-oriented known answers (the
// ShortMsg, LongMsg and Monte Carlo .rsp files of its validation system, as
// Debian's python3-cryptography-vectors ships them): every vector, the
// messages fed whole and in pieces, and the Monte Carlo chain to its end.
// The Windows builds read the same files through Wine's Z: drive.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "hash/uSHA3.h"

namespace {

// The folder of the .rsp files, as this build opens it.
std::string VectorsFolder() {
  std::string folder = KORVANE_SHA3_VECTORS;
#ifdef _WIN32
  std::replace(folder.begin(), folder.end(), '/', '\\');
  folder = "Z:" + folder + "\\";
#else
  folder += "/";
#endif
  return folder;
}

std::vector<uint8_t> FromHex(const std::string& hex) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

// The "Name = value" lines of a file, in order (comments and sections left
// out).
std::vector<std::pair<std::string, std::string>> Fields(const std::string& file) {
  std::ifstream in(VectorsFolder() + file);
  std::vector<std::pair<std::string, std::string>> fields;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t eq = line.find(" = ");
    if (line.empty() || line[0] == '#' || line[0] == '[' || eq == std::string::npos) continue;
    fields.emplace_back(line.substr(0, eq), line.substr(eq + 3));
  }
  return fields;
}

template <class Hash>
std::vector<uint8_t> Digest(const uint8_t* data, size_t size, size_t piece) {
  Hash hash;
  hash.Init();
  for (size_t at = 0; at < size; at += piece)
    hash.Update(data + at, static_cast<uint32_t>(std::min(piece, size - at)));
  std::vector<uint8_t> digest(Hash::ClassGetHashSize() / 8);
  hash.Final(digest.data());
  return digest;
}

// Every Len/Msg/MD triple of a message file; the count of vectors checked.
template <class Hash>
size_t CheckMessages(const std::string& file) {
  const auto fields = Fields(file);
  size_t checked = 0;
  for (size_t i = 0; i + 2 < fields.size(); ++i) {
    if (fields[i].first != "Len") continue;
    EXPECT_EQ(fields[i + 1].first, "Msg");
    EXPECT_EQ(fields[i + 2].first, "MD");
    const size_t bits = std::stoul(fields[i].second);
    EXPECT_EQ(bits % 8, 0u);
    std::vector<uint8_t> msg = FromHex(fields[i + 1].second);
    msg.resize(bits / 8);  // "Msg = 00" stands for the empty message
    const std::vector<uint8_t> want = FromHex(fields[i + 2].second);
    SCOPED_TRACE(file + ", Len = " + fields[i].second);
    EXPECT_EQ(Digest<Hash>(msg.data(), msg.size(), msg.size() + 1), want);
    EXPECT_EQ(Digest<Hash>(msg.data(), msg.size(), 7), want);
    EXPECT_EQ(Digest<Hash>(msg.data(), msg.size(), 200), want);
    ++checked;
  }
  return checked;
}

// The Monte Carlo chain: from the seed, each digest is the digest of the one
// before; every thousandth is a checkpoint (COUNT = 0 to 99). The count of
// checkpoints checked.
template <class Hash>
size_t CheckMonte(const std::string& file) {
  const auto fields = Fields(file);
  size_t checked = 0;
  std::vector<uint8_t> md;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].first == "Seed") {
      md = FromHex(fields[i].second);
      EXPECT_EQ(md.size(), static_cast<size_t>(Hash::ClassGetHashSize() / 8));
    } else if (fields[i].first == "COUNT") {
      EXPECT_EQ(std::stoul(fields[i].second), checked);
      EXPECT_TRUE(i + 1 < fields.size() && fields[i + 1].first == "MD");
      if (i + 1 >= fields.size()) break;
      for (int round = 0; round < 1000; ++round) md = Digest<Hash>(md.data(), md.size(), md.size());
      EXPECT_EQ(md, FromHex(fields[i + 1].second)) << file << ", COUNT = " << checked;
      ++checked;
    }
  }
  return checked;
}

TEST(Sha3Nist, Sha3_256ShortAndLongMessages) {
  // 0 to 1088 bits (eight times the rate) by 8, then 100 long messages.
  EXPECT_EQ(CheckMessages<TSHA3_256>("SHA3_256ShortMsg.rsp"), 137u);
  EXPECT_EQ(CheckMessages<TSHA3_256>("SHA3_256LongMsg.rsp"), 100u);
}

TEST(Sha3Nist, Sha3_512ShortAndLongMessages) {
  EXPECT_EQ(CheckMessages<TSHA3_512>("SHA3_512ShortMsg.rsp"), 73u);
  EXPECT_EQ(CheckMessages<TSHA3_512>("SHA3_512LongMsg.rsp"), 100u);
}

TEST(Sha3Nist, Sha3_256MonteCarlo) { EXPECT_EQ(CheckMonte<TSHA3_256>("SHA3_256Monte.rsp"), 100u); }

TEST(Sha3Nist, Sha3_512MonteCarlo) { EXPECT_EQ(CheckMonte<TSHA3_512>("SHA3_512Monte.rsp"), 100u); }

}  // namespace
