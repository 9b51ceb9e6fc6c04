// One libFuzzer program per entry point: FIRSTAID_FUZZ_ENTRY names the function (see
// fuzz/CMakeLists.txt).
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FIRSTAID_FUZZ_ENTRY(std::span<const std::uint8_t>(data, size));
  return 0;
}
