// A file the program writes for the user (a CSV or PDF export, a saved copy of
// the report). It is written under a temporary name beside its target and
// takes the target's name only once complete, so a failure never leaves a
// truncated file under the name the user or a spreadsheet will open.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace orv::platform {

class OutputFile {
 public:
  /// Without a successful commit(), closes and removes the temporary file;
  /// the target stays as it was.
  virtual ~OutputFile() = default;
  /// Appends bytes; throws OrvError "Cannot create file "<target>". <reason>".
  virtual void write(std::string_view bytes) = 0;
  /// Closes the file and renames it over the target, replacing an existing
  /// file; throws like write(), and the target stays as it was then.
  virtual void commit() = 0;
};

class OutputFiles {
 public:
  virtual ~OutputFiles() = default;
  /// Starts writing `path`; throws OrvError "Cannot create file ..." when the
  /// temporary file cannot be created.
  virtual std::unique_ptr<OutputFile> create(const std::string& path) = 0;
};

/// The temporary name of an output file: beside the target, so that the final
/// rename stays on one volume and replaces the target in one step.
inline std::string temporaryName(const std::string& target) { return target + ".orvtmp"; }

/// Writes `bytes` as the whole of `path` and commits.
inline void writeWholeFile(OutputFiles& files, const std::string& path, std::string_view bytes) {
  std::unique_ptr<OutputFile> file = files.create(path);
  file->write(bytes);
  file->commit();
}

}  // namespace orv::platform
