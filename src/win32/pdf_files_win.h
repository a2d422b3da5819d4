// The PDF conversion's files on the wide Win32 file API.
#pragma once

#include "core/pdf/pdf_files.h"

namespace orv::win {

class WinPdfFiles final : public pdf::PdfFiles {
 public:
  bool fileInUse(const std::string& path) override;
  std::unique_ptr<pdf::ByteSource> openRead(const std::string& path) override;
  /// See createOutputFile.
  std::unique_ptr<platform::OutputFile> create(const std::string& path) override;
};

}  // namespace orv::win
