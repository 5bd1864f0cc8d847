// Clearing memory that held message data or hash state, in a way the
// optimiser may not drop as a dead store.
#pragma once

#include <cstddef>

namespace korvane {

void SecureWipe(void* Data, size_t Size);

}  // namespace korvane
