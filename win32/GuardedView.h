// Reading mapped memory that may fail under the reader.
//
// A mapped view can fault on any read: the storage fails (in-page error) or
// someone else cuts the file short under the mapping (access violation on
// Windows, SIGBUS natively). ReadViewGuarded runs `read` so that such a fault
// on one of the bytes [view, view + length) ends `read` at once and makes the
// call return false, instead of ending the program. Every other fault (another
// address, a write, another thread's view) goes on to whatever handles it
// without this guard.
//
// The recovery jumps out of `read` without unwinding, so `read` and everything
// that it calls while reading the view must not own anything that needs a
// destructor or a cleanup block (no strings, no locks, no heap memory); hash
// updates over the view are what it is for. Exceptions thrown by `read` pass
// through as usual. Guards may nest; each thread has its own.
#pragma once

#include <cstddef>

#include "win32/FunctionRef.h"

namespace korvane {

bool ReadViewGuarded(const void* view, size_t length, FunctionRef<void()> read);

}  // namespace korvane
