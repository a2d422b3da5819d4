// Deleting the program's own working files whatever their attributes.
#pragma once

#include <string>

namespace orv::platform {

class FileRemoval {
 public:
  virtual ~FileRemoval() = default;
  /// `ForceDeleteFile`: sets archive plus system (0x24), which clears
  /// read-only and hidden, then deletes; true when the file was deleted.
  virtual bool ForceDeleteFile(const std::string& path) = 0;
};

}  // namespace orv::platform
