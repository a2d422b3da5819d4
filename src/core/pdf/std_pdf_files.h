// PdfFiles on the C++ standard library, for the native tests, benchmarks and
// tools: the path bytes are handed to the system as they are, which is right
// on Linux and wrong for non-ASCII names on Windows, where the Win32 layer
// brings its own implementation.
#pragma once

#include "core/pdf/pdf_files.h"

namespace orv::pdf {

class StdPdfFiles : public PdfFiles {
 public:
  /// Without file locks on this side, "in use" is a file that exists but
  /// cannot be opened for reading and writing.
  bool fileInUse(const std::string& path) override;
  std::unique_ptr<ByteSource> openRead(const std::string& path) override;
  /// The temporary file is `path` + ".part".
  std::unique_ptr<TargetFile> createTarget(const std::string& path) override;
};

}  // namespace orv::pdf
