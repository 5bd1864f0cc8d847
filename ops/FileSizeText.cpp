#include "ops/FileSizeText.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace korvane {

namespace {

// A nonnegative whole number in base 10^9, lowest limb first.
class BigDecimal {
 public:
  explicit BigDecimal(uint64_t value) {
    do {
      limbs_.push_back(static_cast<uint32_t>(value % kBase));
      value /= kBase;
    } while (value != 0);
  }

  void MultiplyBy(uint32_t factor) {
    uint64_t carry = 0;
    for (uint32_t& limb : limbs_) {
      const uint64_t product = uint64_t{limb} * factor + carry;
      limb = static_cast<uint32_t>(product % kBase);
      carry = product / kBase;
    }
    while (carry != 0) {
      limbs_.push_back(static_cast<uint32_t>(carry % kBase));
      carry /= kBase;
    }
  }

  // Multiplies by base^count, in steps that keep each product in 64 bits.
  void MultiplyByPower(uint32_t base, uint32_t stepFactor, int stepSize, int count) {
    for (; count >= stepSize; count -= stepSize) MultiplyBy(stepFactor);
    for (; count > 0; --count) MultiplyBy(base);
  }

  std::string Digits() const {
    std::string digits = std::to_string(limbs_.back());
    for (size_t i = limbs_.size() - 1; i-- > 0;) {
      const std::string limb = std::to_string(limbs_[i]);
      digits.append(9 - limb.size(), '0');
      digits += limb;
    }
    return digits;
  }

 private:
  static constexpr uint64_t kBase = 1000000000;
  std::vector<uint32_t> limbs_;
};

// A positive decimal value 0.D × 10^Exponent, with D free of leading and
// trailing zeros (empty for zero).
struct Decimal {
  std::string Digits;
  int Exponent = 0;
};

// The exact decimal expansion of a finite nonnegative double.
Decimal ExactDecimal(double value) {
  if (value == 0) return {};
  int binaryExponent = 0;
  const double fraction = std::frexp(value, &binaryExponent);
  const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
  const int shift = binaryExponent - 53;  // value = mantissa × 2^shift, exactly
  BigDecimal number(mantissa);
  int pointFromRight = 0;
  if (shift >= 0) {
    number.MultiplyByPower(2, uint32_t{1} << 29, 29, shift);
  } else {
    // mantissa / 2^k = mantissa × 5^k / 10^k
    number.MultiplyByPower(5, 244140625, 12, -shift);
    pointFromRight = -shift;
  }
  Decimal d;
  d.Digits = number.Digits();
  d.Exponent = static_cast<int>(d.Digits.size()) - pointFromRight;
  const size_t last = d.Digits.find_last_not_of('0');
  d.Digits.resize(last + 1);
  return d;
}

// Keeps the first `keep` digits, rounding with halves away from zero.
void RoundToDigits(Decimal& d, int keep) {
  if (static_cast<int>(d.Digits.size()) <= keep) return;
  if (keep < 0) {
    d = {};
    return;
  }
  const bool up = d.Digits[static_cast<size_t>(keep)] >= '5';
  d.Digits.resize(static_cast<size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.Digits[static_cast<size_t>(i)] == '9') {
      d.Digits[static_cast<size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++d.Digits[static_cast<size_t>(i)];
    } else {
      d.Digits.insert(d.Digits.begin(), '1');
      ++d.Exponent;
    }
  }
  const size_t last = d.Digits.find_last_not_of('0');
  if (last == std::string::npos) {
    d = {};
  } else {
    d.Digits.resize(last + 1);
  }
}

// The digit at 10^position.
wchar_t DigitAt(const Decimal& d, int position) {
  const int index = d.Exponent - 1 - position;
  if (index < 0 || index >= static_cast<int>(d.Digits.size())) return L'0';
  return static_cast<wchar_t>(d.Digits[static_cast<size_t>(index)]);
}

// Rounds an intermediate to double precision, also where the processor keeps
// more bits in its registers (x87).
double InDouble(double value) {
  volatile double stored = value;
  return stored;
}

}  // namespace

std::wstring FormatNumber(double value, int decimals, const NumberSeparators& separators) {
  if (std::isnan(value)) return L"NAN";
  if (std::isinf(value)) return value < 0 ? L"-INF" : L"INF";
  if (decimals < 0) decimals = 0;
  Decimal d = ExactDecimal(InDouble(std::fabs(value)));
  RoundToDigits(d, 18);
  const int keep = d.Exponent + decimals < 15 ? d.Exponent + decimals : 15;
  RoundToDigits(d, keep);

  std::wstring text;
  if (value < 0 && !d.Digits.empty()) text += L'-';
  const int highest = d.Exponent > 1 ? d.Exponent - 1 : 0;
  for (int position = highest; position >= 0; --position) {
    text += DigitAt(d, position);
    if (position > 0 && position % 3 == 0) text += separators.Thousands;
  }
  if (decimals > 0) {
    text += separators.Decimal;
    for (int position = -1; position >= -decimals; --position) text += DigitAt(d, position);
  }
  return text;
}

std::wstring FormatCount(int64_t value, const NumberSeparators& separators) {
  // The magnitude as unsigned, so that the most negative value has one too.
  uint64_t magnitude =
      value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::wstring digits;
  do {
    digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  std::wstring text;
  if (value < 0) text += L'-';
  for (size_t i = 0; i < digits.size(); ++i) {
    const size_t left = digits.size() - i;
    if (i > 0 && left % 3 == 0) text += separators.Thousands;
    text += digits[i];
  }
  return text;
}

std::wstring FormatFileSize(int64_t size, const NumberSeparators& separators,
                            const SizeUnits& units) {
  const double bytes = InDouble(static_cast<double>(size));
  const double k = bytes / 1024;
  std::wstring text;
  if (k < 1) {
    text = FormatCount(size, separators) + L" " + units.Bytes;
  } else if (k < 10) {
    text = FormatNumber(k, 2, separators) + L" " + units.KB;
  } else if (k < 100) {
    text = FormatNumber(k, 1, separators) + L" " + units.KB;
  } else {
    const double m = k / 1024;
    if (m < 1) {
      text = FormatNumber(k, 0, separators) + L" " + units.KB;
    } else if (m < 10) {
      text = FormatNumber(m, 2, separators) + L" " + units.MB;
    } else if (m < 100) {
      text = FormatNumber(m, 1, separators) + L" " + units.MB;
    } else {
      const double g = m / 1024;
      if (g < 1) {
        text = FormatNumber(m, 0, separators) + L" " + units.MB;
      } else if (g < 10) {
        text = FormatNumber(g, 2, separators) + L" " + units.GB;
      } else if (g < 100) {
        text = FormatNumber(g, 1, separators) + L" " + units.GB;
      } else {
        text = FormatNumber(g, 0, separators) + L" " + units.GB;
      }
    }
  }
  return text + L" (" + FormatCount(size, separators) + L" " + units.Bytes + L")";
}

}  // namespace korvane
