// The output file and the PDF's files on the C++ standard library, for the
// native tests, benchmarks and tools. It is not part of the program: the path
// bytes go to the system as they are, which is right on Linux and wrong for
// non-ASCII names on Windows, where the Win32 layer brings its own.
#pragma once

#include <memory>
#include <string>

#include "core/pdf/pdf_files.h"
#include "platform/output_file.h"

namespace orv {

/// platform::OutputFile on stdio: `temporaryName(path)` written with fwrite
/// and renamed over `path` on commit.
std::unique_ptr<platform::OutputFile> createStdOutputFile(const std::string& path);

class StdOutputFiles final : public platform::OutputFiles {
 public:
  std::unique_ptr<platform::OutputFile> create(const std::string& path) override { return createStdOutputFile(path); }
};

namespace pdf {

class StdPdfFiles final : public PdfFiles {
 public:
  /// Without file locks on this side, "in use" is a file that exists but
  /// cannot be opened for reading and writing.
  bool fileInUse(const std::string& path) override;
  std::unique_ptr<ByteSource> openRead(const std::string& path) override;
  std::unique_ptr<platform::OutputFile> create(const std::string& path) override { return createStdOutputFile(path); }
};

}  // namespace pdf
}  // namespace orv
