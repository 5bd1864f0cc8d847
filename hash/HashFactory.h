// The hash object of each digest kind.
#pragma once

#include <memory>

#include "hash/DigestKind.h"
#include "hash/uHash.h"

// A new object of the class of `Kind` (TMD5 ... TSHA512), not yet initialized.
std::unique_ptr<THash> MakeHash(TDigestKind Kind);
