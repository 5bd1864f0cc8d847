#include <string.h>

#include "hash/wipe.h"

namespace korvane {

void SecureWipe(void* Data, size_t Size) { explicit_bzero(Data, Size); }

}  // namespace korvane
