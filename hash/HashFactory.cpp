#include "hash/HashFactory.h"

#include "hash/uMD5.h"
#include "hash/uSHA1.h"
#include "hash/uSHA256.h"
#include "hash/uSHA512.h"

std::unique_ptr<THash> MakeHash(TDigestKind Kind) {
  switch (Kind) {
    case TDigestKind::MD5:
      return std::make_unique<TMD5>();
    case TDigestKind::SHA1:
      return std::make_unique<TSHA1>();
    case TDigestKind::SHA256:
      return std::make_unique<TSHA256>();
    case TDigestKind::SHA384:
      return std::make_unique<TSHA384>();
    case TDigestKind::SHA512:
      return std::make_unique<TSHA512>();
  }
  return nullptr;
}
