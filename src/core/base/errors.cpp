/*
 * Builds the common file error messages and adds a missing full stop; an empty message stays
 * empty, since it has no last character to test.
 */
#include "core/base/errors.h"

namespace orv {

OrvError cannotOpenFile(const std::string& path, const std::string& reason) {
  return OrvError("Cannot open file \"" + path + "\". " + reason);
}

OrvError cannotCreateFile(const std::string& path, const std::string& reason) {
  return OrvError("Cannot create file \"" + path + "\". " + reason);
}

std::string withFullStop(const std::string& message) {
  if (!message.empty() && message.back() != '.') return message + ".";
  return message;
}

}  // namespace orv
