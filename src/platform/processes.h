// Child processes: the external tools beside the executable. Command lines
// and folders are Windows-1252 bytes.
#pragma once

#include <optional>
#include <string>

namespace orv::platform {

class Processes {
 public:
  virtual ~Processes() = default;
  /// Starts `commandLine` (its program found the way the system finds one
  /// named without a path, the executable's folder first) with `workingDir`
  /// as its current folder, and waits for its end without a time limit.
  /// The exit code, or nothing when the process could not be started.
  virtual std::optional<unsigned long> runAndWait(const std::string& commandLine, const std::string& workingDir) = 0;
};

}  // namespace orv::platform
