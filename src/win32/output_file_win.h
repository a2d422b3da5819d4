// Win32: output files are written and renamed with the system's own file API,
// so that sharing, replacing and the error texts are as Windows has them.
#pragma once

#include <memory>
#include <string>

#include "platform/output_file.h"

namespace orv::win {

/// The program's one platform::OutputFile on Win32: `temporaryName(path)` is
/// created with CreateFileW, written with WriteFile (advancing by the bytes
/// actually written) and moved over `path` with MoveFileExW on commit. Paths
/// are Windows-1252.
std::unique_ptr<platform::OutputFile> createOutputFile(const std::string& path);

}  // namespace orv::win
