// Win32 because the PDF is written and the report copy read with the system's file API.
#include "win32/pdf_files_win.h"

#include <windows.h>

#include "core/base/errors.h"
#include "win32/win_handles.h"
#include "win32/win_text.h"

namespace orv::win {

namespace {

class FileSource final : public pdf::ByteSource {
 public:
  FileSource(std::string path, HANDLE h) : path_(std::move(path)), file_(h) {}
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

// Written beside the target and renamed over it once complete.
class Target final : public pdf::TargetFile {
 public:
  Target(std::string path, std::wstring temp, HANDLE h) : path_(std::move(path)), temp_(std::move(temp)), file_(h) {}
  ~Target() override {
    if (committed_) return;
    file_.reset();
    DeleteFileW(temp_.c_str());
  }
  void write(std::string_view bytes) override {
    while (!bytes.empty()) {
      DWORD put = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
      if (!WriteFile(file_.get(), bytes.data(), chunk, &put, nullptr) || put == 0)
        throw cannotCreateFile(path_, systemReason(GetLastError()));
      bytes.remove_prefix(put);
    }
  }
  void commit() override {
    if (!CloseHandle(file_.get())) {
      const DWORD err = GetLastError();
      file_.release();
      throw cannotCreateFile(path_, systemReason(err));
    }
    file_.release();
    if (!MoveFileExW(temp_.c_str(), widen(path_).c_str(), MOVEFILE_REPLACE_EXISTING))
      throw cannotCreateFile(path_, systemReason(GetLastError()));
    committed_ = true;
  }

 private:
  std::string path_;
  std::wstring temp_;
  Handle file_;
  bool committed_ = false;
};

}  // namespace

bool WinPdfFiles::fileInUse(const std::string& path) {
  const std::wstring w = widen(path);
  if (GetFileAttributesW(w.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  Handle h(CreateFileW(w.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr));
  return !h;
}

std::unique_ptr<pdf::ByteSource> WinPdfFiles::openRead(const std::string& path) {
  HANDLE h = CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) throw cannotOpenFile(path, systemReason(GetLastError()));
  return std::make_unique<FileSource>(path, h);
}

std::unique_ptr<pdf::TargetFile> WinPdfFiles::createTarget(const std::string& path) {
  const std::wstring temp = widen(path) + L".orvtmp";
  HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) throw cannotCreateFile(path, systemReason(GetLastError()));
  return std::make_unique<Target>(path, temp, h);
}

}  // namespace orv::win
