// The libFuzzer entry of a fuzzer program: it holds exactly one target.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The target is looked up on the first call and kept. A program holding no target or several
  // targets aborts.
  static const orv::fuzz::TargetBody body = [] {
    if (orv::fuzz::targets().size() != 1) {
      std::fprintf(stderr, "a fuzzer program must hold exactly one target\n");
      std::abort();
    }
    return orv::fuzz::targets().begin()->second;
  }();
  try {
    body(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const orv::fuzz::InvariantBroken& e) {
    std::fprintf(stderr, "invariant broken: %s\n", e.what());
    std::abort();
  }
  return 0;
}
