#include "hash/uDigestRoutines.h"
#include "hash/uMD5.h"
#include "hash/uSHA1.h"
#include "hash/uSHA256.h"
#include "hash/uSHA512.h"
#include "win32/StringConv.h"

namespace {

template <class THashClass>
std::wstring DigestOfAnsi(const std::wstring& Str) {
  THashClass hash;
  hash.Init();
  hash.UpdateStr(korvane::WideToAnsi(Str));
  uint8_t digest[64];
  hash.Final(digest);
  return DigestToHex(digest, static_cast<size_t>(THashClass::ClassGetHashSize() / 8));
}

}  // namespace

std::wstring GenerateStringMD5(const std::wstring& Str) { return DigestOfAnsi<TMD5>(Str); }
std::wstring GenerateStringSHA1(const std::wstring& Str) { return DigestOfAnsi<TSHA1>(Str); }
std::wstring GenerateStringSHA256(const std::wstring& Str) { return DigestOfAnsi<TSHA256>(Str); }
std::wstring GenerateStringSHA384(const std::wstring& Str) { return DigestOfAnsi<TSHA384>(Str); }
std::wstring GenerateStringSHA512(const std::wstring& Str) { return DigestOfAnsi<TSHA512>(Str); }
