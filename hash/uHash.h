// The abstract hash class that every algorithm class implements, its
// exception class, and the digest text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvane {
// The joint feed of several objects (UpdateTogether), a friend of the
// algorithm classes.
struct FeedTogether;
}  // namespace korvane

class EHash : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class THash {
 public:
  THash();
  virtual ~THash();
  THash(const THash&) = delete;
  THash& operator=(const THash&) = delete;

  // Answers for the class itself, no object needed.
  static int ClassGetId() { return -1; }
  static std::wstring ClassGetAlgorithm() { return L""; }
  static int ClassGetHashSize() { return -1; }
  static bool ClassSelfTest() { return false; }

  // The same answers dispatched on the object's class.
  virtual int GetId() const;
  virtual std::wstring GetAlgorithm() const;
  virtual int GetHashSize() const;
  virtual bool SelfTest() const;

  // THash itself does nothing in these, and raises nothing.
  virtual void Init();
  virtual void Final(void* Digest);
  virtual void Burn();
  virtual void Update(const void* Buffer, uint32_t Size);

  // 8-bit string bytes, without a terminator.
  void UpdateStr(std::string_view Str);
  // Each UTF-16 code unit as two bytes, low byte first, without a terminator.
  void UpdateUnicodeStr(std::wstring_view Str);
  // Up to Size bytes from the stream's position, read 8192 bytes at a time; a
  // short read is not retried.
  void UpdateStream(std::istream& Stream, uint32_t Size);

  int Id() const { return GetId(); }
  std::wstring Algorithm() const { return GetAlgorithm(); }
  int HashSize() const { return GetHashSize(); }
  // Written values are accepted and ignored: these follow the class.
  void SetId(int) {}
  void SetAlgorithm(const std::wstring&) {}
  void SetHashSize(int) {}

  bool Initialized() const { return fInitialized; }

 protected:
  bool fInitialized = false;
};

// Digest bytes as uppercase hexadecimal, two digits per byte, nothing between.
std::wstring DigestToHex(const void* Digest, size_t Count);

// The error raised by Update and Final on an object that is not initialized.
[[noreturn]] void RaiseNotInitialized();
