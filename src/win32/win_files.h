// The file system port on Win32.
#pragma once

#include "platform/files.h"

namespace orv::win {

class WinFiles : public platform::Files {
 public:
  bool fileExists(const std::string& path) override;
  bool directoryExists(const std::string& path) override;
  bool createDirectory(const std::string& path) override;
  std::shared_ptr<const std::string> readAll(const std::string& path) override;
  bool copyFile(const std::string& from, const std::string& to) override;
  bool deleteFile(const std::string& path) override;
  /// See createOutputFile.
  std::unique_ptr<platform::OutputFile> create(const std::string& path) override;
};

/// The full path of the running executable, as Windows-1252 bytes.
std::string exePath();
/// The directory of the running executable with its trailing backslash.
std::string exeDir();

}  // namespace orv::win
