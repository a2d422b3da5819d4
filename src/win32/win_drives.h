// Removable drives and their root folders on Win32.
#pragma once

#include "platform/drives.h"

namespace orv::win {

// Every method silences the system's critical-error and open-file boxes for its duration, so an
// empty reader or a pulled stick yields a failure result, not a prompt.
class WinDrives : public platform::Drives {
 public:
  std::vector<platform::RemovableDrive> removableDrives() override;
  std::vector<platform::FolderEntry> listFolder(const std::string& folder) override;
  platform::CopyOutcome copyToNewFile(const std::string& from, const std::string& to) override;
  bool deleteFile(const std::string& path) override;
  bool renameReplacing(const std::string& from, const std::string& to) override;
};

}  // namespace orv::win
