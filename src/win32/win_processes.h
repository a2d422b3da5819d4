// Child processes and forced deletion on Win32.
#pragma once

#include "platform/file_removal.h"
#include "platform/processes.h"

namespace orv::win {

class WinProcesses : public platform::Processes {
 public:
  std::optional<unsigned long> runAndWait(const std::string& commandLine, const std::string& workingDir) override;
};

class WinFileRemoval : public platform::FileRemoval {
 public:
  bool ForceDeleteFile(const std::string& path) override;
};

}  // namespace orv::win
