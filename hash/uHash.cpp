#include "hash/uHash.h"

#include <array>
#include <istream>

#include "hash/wipe.h"

THash::THash() = default;
THash::~THash() = default;

int THash::GetId() const { return ClassGetId(); }
std::wstring THash::GetAlgorithm() const { return ClassGetAlgorithm(); }
int THash::GetHashSize() const { return ClassGetHashSize(); }
bool THash::SelfTest() const { return ClassSelfTest(); }

void THash::Init() {}
void THash::Final(void*) {}
void THash::Burn() {}
void THash::Update(const void*, uint32_t) {}

void THash::UpdateStr(std::string_view Str) {
  Update(Str.data(), static_cast<uint32_t>(Str.size()));
}

void THash::UpdateUnicodeStr(std::wstring_view Str) {
  // wchar_t is 16 bits on Windows and 32 natively; feed exactly two bytes of
  // each unit either way, in small pieces so nothing is allocated.
  std::array<uint8_t, 512> bytes;
  size_t i = 0;
  do {
    size_t n = 0;
    for (; i < Str.size() && n < bytes.size(); ++i) {
      const auto unit = static_cast<uint16_t>(Str[i]);
      bytes[n++] = static_cast<uint8_t>(unit);
      bytes[n++] = static_cast<uint8_t>(unit >> 8);
    }
    Update(bytes.data(), static_cast<uint32_t>(n));
  } while (i < Str.size());
  korvane::SecureWipe(bytes.data(), bytes.size());
}

namespace {

// Clears the stream buffer on every way out of UpdateStream.
class WipeOnExit {
 public:
  WipeOnExit(void* data, size_t size) : data_(data), size_(size) {}
  ~WipeOnExit() { korvane::SecureWipe(data_, size_); }
  WipeOnExit(const WipeOnExit&) = delete;
  WipeOnExit& operator=(const WipeOnExit&) = delete;

 private:
  void* data_;
  size_t size_;
};

}  // namespace

void THash::UpdateStream(std::istream& Stream, uint32_t Size) {
  constexpr uint32_t kChunk = 8192;
  std::array<char, kChunk> buffer;
  WipeOnExit wipe(buffer.data(), buffer.size());
  const uint32_t whole = Size / kChunk;
  const uint32_t rest = Size % kChunk;
  const auto readAndFeed = [&](uint32_t count) {
    Stream.read(buffer.data(), count);
    Update(buffer.data(), static_cast<uint32_t>(Stream.gcount()));
  };
  for (uint32_t i = 0; i < whole; ++i) readAndFeed(kChunk);
  if (rest != 0) readAndFeed(rest);
}

std::wstring DigestToHex(const void* Digest, size_t Count) {
  static constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
  const auto* bytes = static_cast<const uint8_t*>(Digest);
  std::wstring text;
  text.reserve(Count * 2);
  for (size_t i = 0; i < Count; ++i) {
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 0x0F]);
  }
  return text;
}

void RaiseNotInitialized() { throw EHash("Hash not initialized"); }
