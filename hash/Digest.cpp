#include "hash/Digest.h"

namespace korvane {

namespace {

int HexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

}  // namespace

std::wstring TDigest::Hex(bool Upper) const {
  const wchar_t* digits = Upper ? L"0123456789ABCDEF" : L"0123456789abcdef";
  std::wstring text;
  text.reserve(Size() * 2);
  for (size_t i = 0; i < Size(); ++i) {
    text.push_back(digits[Bytes[i] >> 4]);
    text.push_back(digits[Bytes[i] & 0x0F]);
  }
  return text;
}

std::optional<TDigest> DigestFromHex(TDigestKind Kind, std::wstring_view Hex) {
  TDigest digest;
  digest.Kind = Kind;
  if (Hex.size() != digest.Size() * 2) return std::nullopt;
  for (size_t i = 0; i < digest.Size(); ++i) {
    const int high = HexValue(Hex[2 * i]);
    const int low = HexValue(Hex[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    digest.Bytes[i] = static_cast<uint8_t>(high << 4 | low);
  }
  return digest;
}

}  // namespace korvane
