// Win32: output files are written under a temporary name and moved over the
// target, which needs the file-system calls of the system itself.
#pragma once

#include <memory>
#include <string>

#include "core/documents/output_file.h"

namespace orv::win {

/// Creates the temporary file with GetTempFileNameW in the target's folder and
/// replaces the target with MoveFileExW on commit. Paths are Windows-1252.
class Win32OutputFiles final : public OutputFiles {
 public:
  std::unique_ptr<OutputFile> create(const std::string& path) override;
};

}  // namespace orv::win
