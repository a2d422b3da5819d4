// The shell's "open": a file or a web address with its associated program.
#pragma once

#include <string>

namespace orv::platform {

enum class ShowMode { Normal, NoActivate };

class Shell {
 public:
  virtual ~Shell() = default;
  /// Asks the shell to open `target` with its default action; returns the
  /// shell's result code (above 32 means it was started).
  virtual long open(const std::string& target, ShowMode mode) = 0;
};

}  // namespace orv::platform
