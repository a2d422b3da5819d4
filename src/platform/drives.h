// Removable drives and the root folder of one, as the conference copy needs
// them. Paths and names are Windows-1252 bytes.
#pragma once

#include <string>
#include <vector>

namespace orv::platform {

struct RemovableDrive {
  char letter = 0;    ///< upper-case 'A'..'Z'
  std::string label;  ///< the volume label; empty when it has none or no medium is in
};

struct FolderEntry {
  std::string name;  ///< the name without its folder
  bool directory = false;
  bool hidden = false;
  bool system = false;
};

enum class CopyOutcome {
  Copied,
  TargetExists,  ///< nothing was written: a file of that name was there already
  Failed,        ///< a part of the target may have been written
};

class Drives {
 public:
  virtual ~Drives() = default;
  /// The drives of the removable type, in letter order.
  virtual std::vector<RemovableDrive> removableDrives() = 0;
  /// The entries of a folder in the order the system lists them, without "." and "..";
  /// empty when the folder cannot be read.
  virtual std::vector<FolderEntry> listFolder(const std::string& folder) = 0;
  /// Copies to a new file; never replaces one.
  virtual CopyOutcome copyToNewFile(const std::string& from, const std::string& to) = 0;
  virtual bool deleteFile(const std::string& path) = 0;
  /// Renames within one drive, replacing a file of the new name.
  virtual bool renameReplacing(const std::string& from, const std::string& to) = 0;
};

}  // namespace orv::platform
