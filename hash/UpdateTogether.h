// Several hash objects fed the same bytes in one pass over them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hash/uHash.h"

// Feeds Size bytes from Buffer to each of the Count objects (none of them
// null), with exactly the effect of Objects[i]->Update(Buffer, Size) for
// i = 0 .. Count - 1 in turn: the same states afterwards; and when one of the
// objects raises (EHash "Hash not initialized"), the objects before it have
// been updated and it and the ones after it are untouched.
//
// Runs of initialized objects of exactly the classes TMD5, TSHA1, TSHA256,
// TSHA384 and TSHA512, none twice within a run, are fed together: each object
// takes the head and the tail of the bytes through its own block buffer, as
// its Update does, and the whole blocks in between go through the fused block
// functions wherever the algorithms involved are on their accelerated paths
// (MD5, SHA-1 and SHA-256 interleaved; SHA-384 and SHA-512 side by side), so
// several digests are computed in each pass over the bytes. Every other
// object is updated on its own, in its turn. Allocates nothing and owns
// nothing that needs cleaning up, so it may run under ReadViewGuarded.
void UpdateTogether(THash* const* Objects, size_t Count, const void* Buffer, uint32_t Size);
