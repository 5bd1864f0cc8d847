// libFuzzer target for the mailslot wire format.
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/IpcWireFuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (const char* broken = korvane::fuzz::CheckIpcWireInput(data, size)) {
    std::fprintf(stderr, "ipc wire: %s (input of %zu bytes)\n", broken, size);
    std::abort();
  }
  return 0;
}
