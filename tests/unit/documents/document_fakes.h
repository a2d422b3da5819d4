// Fakes of the child-process and forced-deletion ports over MemoryFiles.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_removal.h"
#include "platform/processes.h"
#include "support/fakes.h"

namespace orv::test {

class FakeProcesses : public platform::Processes {
 public:
  struct Run {
    std::string commandLine, workingDir;
  };
  std::vector<Run> runs;
  bool startable = true;
  /// What the child does to the files while it runs.
  std::function<void()> effect;

  std::optional<unsigned long> runAndWait(const std::string& commandLine, const std::string& workingDir) override {
    runs.push_back({commandLine, workingDir});
    if (!startable) return std::nullopt;
    if (effect) effect();
    return 0;
  }
};

class FakeRemoval : public platform::FileRemoval {
 public:
  explicit FakeRemoval(MemoryFiles& files) : files_(files) {}
  std::set<std::string> stuck;  ///< files that resist deletion

  bool ForceDeleteFile(const std::string& path) override {
    files_.log.push_back("force delete " + path);
    if (stuck.count(path)) return false;
    return files_.files.erase(path) > 0;
  }

 private:
  MemoryFiles& files_;
};

}  // namespace orv::test
