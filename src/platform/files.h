// The file system as the core needs it. Paths and contents are Windows-1252 bytes.
#pragma once

#include <memory>
#include <string>

#include "platform/output_file.h"

namespace orv::platform {

/// Creating files goes through OutputFiles::create (write, then commit).
class Files : public OutputFiles {
 public:
  virtual ~Files() = default;
  /// An existing file, not a directory.
  virtual bool fileExists(const std::string& path) = 0;
  virtual bool directoryExists(const std::string& path) = 0;
  /// Creates one level; true when the directory exists afterwards.
  virtual bool createDirectory(const std::string& path) = 0;
  /// The whole file; throws OrvError "Cannot open file ..." with the system's reason.
  virtual std::shared_ptr<const std::string> readAll(const std::string& path) = 0;
  /// Copies, replacing an existing target; false when the copy failed.
  virtual bool copyFile(const std::string& from, const std::string& to) = 0;
  virtual bool deleteFile(const std::string& path) = 0;
};

}  // namespace orv::platform
