// A file written in pieces that appears under its name only when complete, so
// that a spreadsheet never opens a truncated export.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace orv {

class OutputFile {
 public:
  /// Discards everything written unless `commit` succeeded.
  virtual ~OutputFile() = default;
  /// Appends bytes; throws OrvError "Cannot create file ..." with the target
  /// path and the system's reason.
  virtual void write(std::string_view bytes) = 0;
  /// Finishes the file and puts it in place of the target, replacing an
  /// existing file; throws like `write`, and nothing is left behind then.
  virtual void commit() = 0;
};

class OutputFiles {
 public:
  virtual ~OutputFiles() = default;
  /// Starts writing `path` (under a temporary name in the same folder); throws
  /// OrvError "Cannot create file ..." when that cannot be created.
  virtual std::unique_ptr<OutputFile> create(const std::string& path) = 0;
};

}  // namespace orv
