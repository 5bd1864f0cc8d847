#include <windows.h>

#include "hash/wipe.h"

namespace korvane {

void SecureWipe(void* Data, size_t Size) { SecureZeroMemory(Data, Size); }

}  // namespace korvane
