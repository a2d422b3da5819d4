// What the PDF conversion needs of the file system beyond platform::Files:
// a report copy read piece by piece and a target written as it goes, so that
// memory does not grow with the report, and a target that only takes its real
// name once it is complete. The Win32 layer implements PdfFiles with the wide
// file APIs (paths converted from Windows-1252 at its edge); std_pdf_files.h
// is the implementation for the native tools and tests.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace orv::pdf {

/// Bytes read in order. read() fills up to `size` bytes and returns how many;
/// 0 means the end. A read error throws OrvError.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual size_t read(char* buffer, size_t size) = 0;
};

/// Bytes written in order. A write error throws OrvError.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(std::string_view bytes) = 0;
};

/// A file written under a temporary name beside its target. commit() closes it
/// and renames it over the target (throws OrvError when that fails); an object
/// destroyed without commit() removes the temporary file, so an error never
/// leaves a half-written file under the target's name.
class TargetFile : public ByteSink {
 public:
  virtual void commit() = 0;
};

class PdfFiles {
 public:
  virtual ~PdfFiles() = default;
  /// `pdfFileInUse`: the file exists and cannot be opened for reading and
  /// writing with no sharing (another program holds it open).
  virtual bool fileInUse(const std::string& path) = 0;
  /// Throws OrvError "Cannot open file "<path>". <reason>".
  virtual std::unique_ptr<ByteSource> openRead(const std::string& path) = 0;
  /// Throws OrvError "Cannot create file "<path>". <reason>".
  virtual std::unique_ptr<TargetFile> createTarget(const std::string& path) = 0;
};

}  // namespace orv::pdf
