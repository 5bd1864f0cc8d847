// libFuzzer target for the checksum-file reader and writer.
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/ChecksumLinesFuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (const char* broken = korvane::fuzz::CheckChecksumLinesInput(data, size)) {
    std::fprintf(stderr, "checksum lines: %s (input of %zu bytes)\n", broken, size);
    std::abort();
  }
  return 0;
}
