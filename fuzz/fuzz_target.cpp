#include "fuzz_target.h"

namespace orv::fuzz {

std::map<std::string, TargetBody>& targets() {
  // Built on first use: the registrations run during static initialisation.
  static std::map<std::string, TargetBody> all;
  return all;
}

}  // namespace orv::fuzz
