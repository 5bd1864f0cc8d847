// The checksum lines' fuzz body over edge inputs and a fixed stream of
// random ones; under ASan this also finds reads past a text.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/fuzz/ChecksumLinesFuzzBody.h"

namespace {

TEST(ChecksumLinesFuzzTest, FuzzBodyHoldsOnEdgeAndRandomInputs) {
  const std::string md5 = "d41d8cd98f00b204e9800998ecf8427e";
  std::vector<std::string> inputs = {
      "",
      "\\",
      "\n",
      "\r\n",
      "#",
      "\xFF\xFE",
      "\xEF\xBB\xBF",
      std::string(1, '\0'),
      md5 + "  a",
      md5 + " *",
      "\\" + md5 + " *\\",
      "\\" + md5 + " *a\\n\\\\\\r",
      "MD5 () = " + md5,
      "MD5 (a) = ",
      "\\MD5 (a\\) = " + md5,
      "SHA1 (",
      ") = ",
      md5 + " a\n" + md5 + "  b\n" + md5 + " *c",
      "\xFF\xFE" + std::string("a\0\n\0", 4) + md5,
      "MD5(a)=" + md5 + std::string(1, '\0') + "x",
  };
  // Pieces that the forms are made of, strung together at random.
  const std::vector<std::string> pieces = {md5,
                                           "  ",
                                           " *",
                                           "\\",
                                           "\\n",
                                           "\\r",
                                           "\\\\",
                                           "\n",
                                           "\r\n",
                                           "MD5 (",
                                           ") = ",
                                           "#",
                                           "a",
                                           "\xC3\xA9",
                                           "\xE9",
                                           std::string(1, '\0'),
                                           "\xFF\xFE",
                                           "\t",
                                           " ",
                                           "SHA256(",
                                           "SHA2-256 (",
                                           ")=",
                                           "=",
                                           "*",
                                           std::string("\n\0", 2)};
  std::mt19937 random(0x53554D53);  // fixed: the same inputs every run
  for (int i = 0; i < 20000; ++i) {
    std::string input;
    const unsigned count = random() % 12;
    for (unsigned k = 0; k < count; ++k) {
      if (random() % 5 == 0) {
        input += static_cast<char>(random());
      } else {
        input += pieces[random() % pieces.size()];
      }
    }
    inputs.push_back(std::move(input));
  }
  for (const std::string& input : inputs) {
    const char* broken = korvane::fuzz::CheckChecksumLinesInput(
        reinterpret_cast<const uint8_t*>(input.data()), input.size());
    ASSERT_EQ(broken, nullptr) << broken << " (input " << testing::PrintToString(input) << ")";
  }
}

}  // namespace
