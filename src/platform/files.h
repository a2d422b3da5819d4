// The file system as the core needs it. Paths and contents are Windows-1252 bytes.
#pragma once

#include <memory>
#include <string>

namespace orv::platform {

class Files {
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
  /// Writes the file completely under a temporary name in the same folder and
  /// renames it over `path` when done; throws OrvError "Cannot create file ..."
  /// and leaves no partial file behind.
  virtual void writeAll(const std::string& path, const std::string& bytes) = 0;
};

}  // namespace orv::platform
