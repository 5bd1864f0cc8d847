// libFuzzer target for the folder scan's line template.
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/LineTemplateFuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (const char* broken = korvane::fuzz::CheckLineTemplateInput(data, size)) {
    std::fprintf(stderr, "line template: %s (input of %zu bytes)\n", broken, size);
    std::abort();
  }
  return 0;
}
