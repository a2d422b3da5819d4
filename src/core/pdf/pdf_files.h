// What the PDF conversion needs of the file system: a report copy read piece
// by piece, so that memory does not grow with the report, a check for a PDF
// another program holds open, and the target written as an output file (it
// takes its real name only once complete). The Win32 layer implements it with
// the wide file APIs; the native tests and tools have one on the standard
// library (tests/native/std_files.h).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/output_file.h"

namespace orv::pdf {

/// Bytes read in order. read() fills up to `size` bytes and returns how many;
/// 0 means the end. A read error throws OrvError.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual size_t read(char* buffer, size_t size) = 0;
};

/// create() starts the target (see platform::OutputFile).
class PdfFiles : public platform::OutputFiles {
 public:
  /// `pdfFileInUse`: the file exists and cannot be opened for reading and
  /// writing with no sharing (another program holds it open).
  virtual bool fileInUse(const std::string& path) = 0;
  /// Throws OrvError "Cannot open file "<path>". <reason>".
  virtual std::unique_ptr<ByteSource> openRead(const std::string& path) = 0;
};

}  // namespace orv::pdf
