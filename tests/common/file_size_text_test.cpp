// The size text and its number format.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "ops/FileSizeText.h"

namespace {

using korvane::FormatFileSize;
using korvane::FormatNumber;
using korvane::NumberSeparators;
using korvane::SizeUnits;

const NumberSeparators kEnglish{L",", L"."};

struct SizeCase {
  int64_t Size;
  const wchar_t* Expected;
};

TEST(FormatFileSizeTest, EnglishSeparators) {
  const SizeCase cases[] = {
      {0, L"0 bytes (0 bytes)"},
      {1, L"1 bytes (1 bytes)"},
      {1023, L"1,023 bytes (1,023 bytes)"},
      {1024, L"1.00 KB (1,024 bytes)"},
      {10239, L"10.00 KB (10,239 bytes)"},
      {10240, L"10.0 KB (10,240 bytes)"},
      {35974, L"35.1 KB (35,974 bytes)"},
      {102399, L"100.0 KB (102,399 bytes)"},
      {102400, L"100 KB (102,400 bytes)"},
      {1048575, L"1,024 KB (1,048,575 bytes)"},
      {1048576, L"1.00 MB (1,048,576 bytes)"},
      {104857600, L"100 MB (104,857,600 bytes)"},
      {1073741823, L"1,024 MB (1,073,741,823 bytes)"},
      {1073741824, L"1.00 GB (1,073,741,824 bytes)"},
      {107374182400, L"100 GB (107,374,182,400 bytes)"},
      // Exact halves go away from zero, which printf's rounding would not do.
      {1152, L"1.13 KB (1,152 bytes)"},
      {10496, L"10.3 KB (10,496 bytes)"},
      {102912, L"101 KB (102,912 bytes)"},
      {3276800, L"3.13 MB (3,276,800 bytes)"},
      // Rounding that carries into a new digit.
      {10235, L"10.00 KB (10,235 bytes)"},
      {1048064, L"1,024 KB (1,048,064 bytes)"},
      // The byte count stays exact however many digits it has; the unit part
      // keeps its rounding.
      {999999999999999, L"931,323 GB (999,999,999,999,999 bytes)"},
      {1000000000000000, L"931,323 GB (1,000,000,000,000,000 bytes)"},
      {int64_t{1} << 50, L"1,048,576 GB (1,125,899,906,842,624 bytes)"},
      {(int64_t{1} << 53) + 1, L"8,388,608 GB (9,007,199,254,740,993 bytes)"},
      {std::numeric_limits<int64_t>::max(), L"8,589,934,592 GB (9,223,372,036,854,775,807 bytes)"},
      {-1, L"-1 bytes (-1 bytes)"},
      {std::numeric_limits<int64_t>::min(),
       L"-9,223,372,036,854,775,808 bytes (-9,223,372,036,854,775,808 bytes)"},
  };
  for (const SizeCase& c : cases) {
    EXPECT_EQ(FormatFileSize(c.Size, kEnglish), c.Expected) << c.Size;
  }
}

TEST(FormatFileSizeTest, TakesTheGivenSeparators) {
  const NumberSeparators german{L".", L","};
  EXPECT_EQ(FormatFileSize(35974, german), L"35,1 KB (35.974 bytes)");
  EXPECT_EQ(FormatFileSize(1073741824, german), L"1,00 GB (1.073.741.824 bytes)");
  EXPECT_EQ(FormatFileSize(int64_t{1} << 50, german),
            L"1.048.576 GB (1.125.899.906.842.624 bytes)");
  const NumberSeparators swiss{L"\u2019", L"."};
  EXPECT_EQ(FormatFileSize(1048575, swiss), L"1\u2019024 KB (1\u2019048\u2019575 bytes)");
  const NumberSeparators wide{L" \u00a0", L"<>"};
  EXPECT_EQ(FormatFileSize(1234567, wide), L"1<>18 MB (1 \u00a0234 \u00a0567 bytes)");
}

TEST(FormatFileSizeTest, WritesTheGivenUnitWordsInEachRangeAndAfterTheCount) {
  const SizeUnits french{L"octets", L"Ko", L"Mo", L"Go"};
  const NumberSeparators separators{L"\u202f", L","};
  const SizeCase cases[] = {
      {1023, L"1\u202f023 octets (1\u202f023 octets)"},
      {35974, L"35,1 Ko (35\u202f974 octets)"},
      {1048575, L"1\u202f024 Ko (1\u202f048\u202f575 octets)"},
      {104857600, L"100 Mo (104\u202f857\u202f600 octets)"},
      {1073741824, L"1,00 Go (1\u202f073\u202f741\u202f824 octets)"},
  };
  for (const SizeCase& c : cases) {
    EXPECT_EQ(FormatFileSize(c.Size, separators, french), c.Expected) << c.Size;
  }
  EXPECT_EQ(FormatFileSize(35974, {}, SizeUnits{}), L"35.1 KB (35,974 bytes)");
}

struct NumberCase {
  double Value;
  int Decimals;
  const wchar_t* Expected;
};

TEST(FormatNumberTest, DecimalRoundingInTwoSteps) {
  const NumberCase cases[] = {
      {0.0, 2, L"0.00"},
      {0.125, 2, L"0.13"},
      {0.5, 0, L"1"},
      {0.4, 0, L"0"},
      {0.004, 2, L"0.00"},
      {0.005, 2, L"0.01"},        // 0.005000000000000000104 in binary
      {2.675, 2, L"2.67"},        // 2.67499999999999982236 in binary
      {999.995, 2, L"1,000.00"},  // 999.995000000000004547
      {999999.5, 0, L"1,000,000"},
      {1234567890123.4567, 3, L"1,234,567,890,123.460"},
      // Exactly ...924014998932...: the 18-digit step makes it ...9240150,
      // whose last kept digit then rounds up.
      {7.497875084924015, 14, L"7.49787508492402"},
      {-0.001, 1, L"0.0"},
      {-1.5, 0, L"-2"},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(FormatNumber(c.Value, c.Decimals, kEnglish), c.Expected)
        << c.Value << " with " << c.Decimals << " decimals";
  }
}

}  // namespace
