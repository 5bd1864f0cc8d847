// The line template's fuzz body over edge inputs and a fixed stream of
// random ones; under ASan this also finds reads past a text.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/fuzz/LineTemplateFuzzBody.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(LineTemplateFuzzTest, DecodesVariablesAndTexts) {
  // The default template in the decoder's bytes: variables 0, 1, 2, 4, 5.
  const Bytes bytes = {0, '|', 1, '|', 2, '|', 4, '|', 5, 0x50, 'd', 0x50, 'n', 0x50, 0x50, 'm'};
  const auto in = korvane::fuzz::DecodeTemplateInput(bytes.data(), bytes.size());
  EXPECT_EQ(in.Texts[0], L"%PATH%|%FILENAME%|%SIZE%|%MD5%|%SHA1%");
  EXPECT_EQ(in.Texts[1], L"d");
  EXPECT_EQ(in.Texts[2], L"n");
  EXPECT_EQ(in.Texts[4], L"m");
  EXPECT_EQ(in.Size, -7);
  // Letter case: byte 9 is %PATH% with every third letter from the first lower.
  const Bytes lower = {9};
  EXPECT_EQ(korvane::fuzz::DecodeTemplateInput(lower.data(), 1).Texts[0], L"%pATh%");
  EXPECT_EQ(korvane::fuzz::CheckLineTemplateInput(bytes.data(), bytes.size()), nullptr);
}

TEST(LineTemplateFuzzTest, FuzzBodyHoldsOnEdgeAndRandomInputs) {
  std::vector<Bytes> inputs = {{}, {0x50}, {0x48}, {0x48, 0x48}};
  for (uint8_t v = 0; v < 0x48; ++v) {
    inputs.push_back({v});
    inputs.push_back({v, v, 0x50, v});
    inputs.push_back({0x48, v, 0x48});
  }
  // Every variable as text of every field, so that later steps meet it.
  for (uint8_t field = 1; field < 9; ++field) {
    for (uint8_t v = 0; v < 9; ++v) {
      Bytes input = {0, 1, 2, 3, 4, 5, 6, 7, 8};
      input.insert(input.end(), field, 0x50);
      input.push_back(v);
      inputs.push_back(std::move(input));
    }
  }
  std::mt19937 random(0x4C494E45);  // fixed: the same inputs every run
  for (int i = 0; i < 20000; ++i) {
    Bytes input(random() % 120);
    for (auto& b : input) {
      // Mostly variables, percent signs and separators.
      const unsigned pick = random() % 4;
      b = static_cast<uint8_t>(pick == 0 ? random() : random() % 0x53);
    }
    inputs.push_back(std::move(input));
  }
  for (const Bytes& input : inputs) {
    const char* broken = korvane::fuzz::CheckLineTemplateInput(input.data(), input.size());
    ASSERT_EQ(broken, nullptr) << broken << " (input of " << input.size() << " bytes)";
  }
}

}  // namespace
