// A fuzz target is a plain function over bytes. The libFuzzer entry runs the
// one target linked into its program; the unit tests link every target and
// replay the saved inputs through the same functions without libFuzzer.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orv::fuzz {

using TargetBody = void (*)(std::string_view bytes);

/// Every target linked into the program, by name (the name of its file in
/// fuzz/targets/, which is also the name of its corpus and regression folders).
std::map<std::string, TargetBody>& targets();

struct Registration {
  Registration(const char* name, TargetBody body) { targets()[name] = body; }
};

/// A property of the code under test does not hold. It is not an OrvError,
/// so no target swallows it: libFuzzer reports it as a crash and the replay
/// as a failed test.
class InvariantBroken : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace orv::fuzz

#define ORV_FUZZ_STR2(x) #x
#define ORV_FUZZ_STR(x) ORV_FUZZ_STR2(x)
#define ORV_FUZZ_CHECK(cond)                                                                                          \
  do {                                                                                                                \
    if (!(cond)) throw ::orv::fuzz::InvariantBroken(__FILE__ ":" ORV_FUZZ_STR(__LINE__) ": " #cond " does not hold"); \
  } while (0)

/// Defines the body of the target `name`: ORV_FUZZ_TARGET(names) { ... bytes ... }
#define ORV_FUZZ_TARGET(name)                                                                   \
  static void orvFuzzBody_##name(std::string_view bytes);                                       \
  static const ::orv::fuzz::Registration orvFuzzRegistration_##name(#name, orvFuzzBody_##name); \
  static void orvFuzzBody_##name(std::string_view bytes)
