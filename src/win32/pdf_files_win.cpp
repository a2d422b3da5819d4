// Win32 because the PDF is written and the report copy read with the system's file API.
#include "win32/pdf_files_win.h"

#include <windows.h>

#include <algorithm>

#include "core/base/errors.h"
#include "win32/output_file_win.h"
#include "win32/win_handles.h"
#include "win32/win_text.h"

namespace orv::win {

namespace {

class FileSource final : public pdf::ByteSource {
 public:
  FileSource(std::string path, HANDLE h) : path_(std::move(path)), file_(h) {}
  // Returns the bytes read, at most 1 GiB per call so the count fits a DWORD. ReadFile reports 0
  // at end of file.
  size_t read(char* buffer, size_t size) override {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
    if (!ReadFile(file_.get(), buffer, want, &got, nullptr)) throw cannotOpenFile(path_, systemReason(GetLastError()));
    return got;
  }

 private:
  std::string path_;
  Handle file_;
};

}  // namespace

// A missing file is not in use. An existing one counts as in use when it cannot be opened for
// reading and writing with no sharing, whatever the reason the open is refused.
bool WinPdfFiles::fileInUse(const std::string& path) {
  const std::wstring w = widen(path);
  if (GetFileAttributesW(w.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  Handle h(
      CreateFileW(w.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return !h;
}

std::unique_ptr<pdf::ByteSource> WinPdfFiles::openRead(const std::string& path) {
  // Other readers may share the file, and the sequential-scan flag hints that it is read front to
  // back.
  HANDLE h = CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) throw cannotOpenFile(path, systemReason(GetLastError()));
  return std::make_unique<FileSource>(path, h);
}

std::unique_ptr<platform::OutputFile> WinPdfFiles::create(const std::string& path) { return createOutputFile(path); }

}  // namespace orv::win
