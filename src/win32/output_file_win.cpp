#include "win32/output_file_win.h"

#include <windows.h>

#include <string_view>

#include "core/base/errors.h"
#include "win32/win_text.h"

namespace orv::win {

namespace {

class FileHandle {
 public:
  explicit FileHandle(HANDLE h) : h_(h) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() { close(); }
  HANDLE get() const { return h_; }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  bool close() {
    if (!valid()) return true;
    BOOL ok = CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
    return ok != 0;
  }

 private:
  HANDLE h_;
};

class Win32OutputFile final : public OutputFile {
 public:
  Win32OutputFile(std::string path, std::wstring temp, HANDLE h)
      : path_(std::move(path)), temp_(std::move(temp)), file_(h) {}

  ~Win32OutputFile() override {
    if (committed_) return;
    file_.close();
    DeleteFileW(temp_.c_str());
  }

  void write(std::string_view bytes) override {
    while (!bytes.empty()) {
      DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
      DWORD written = 0;
      if (!WriteFile(file_.get(), bytes.data(), chunk, &written, nullptr) || written == 0) fail();
      bytes.remove_prefix(written);
    }
  }

  void commit() override {
    if (!file_.close()) fail();
    if (!MoveFileExW(temp_.c_str(), widen(path_).c_str(), MOVEFILE_REPLACE_EXISTING))
      fail();
    committed_ = true;
  }

 private:
  [[noreturn]] void fail() { throw cannotCreateFile(path_, systemReason(GetLastError())); }

  std::string path_;
  std::wstring temp_;
  FileHandle file_;
  bool committed_ = false;
};

}  // namespace

std::unique_ptr<OutputFile> Win32OutputFiles::create(const std::string& path) {
  std::wstring target = widen(path);
  size_t slash = target.find_last_of(L"\\/:");
  std::wstring folder = slash == std::wstring::npos ? L"." : target.substr(0, slash + 1);

  // The temporary file sits beside the target so that the final rename stays
  // on one volume and replaces the target in one step.
  wchar_t temp[MAX_PATH + 1] = {};
  if (folder.size() >= MAX_PATH - 14) throw cannotCreateFile(path, systemReason(ERROR_FILENAME_EXCED_RANGE));
  if (!GetTempFileNameW(folder.c_str(), L"orv", 0, temp)) throw cannotCreateFile(path, systemReason(GetLastError()));
  HANDLE h = CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD code = GetLastError();
    DeleteFileW(temp);
    throw cannotCreateFile(path, systemReason(code));
  }
  return std::make_unique<Win32OutputFile>(path, temp, h);
}

}  // namespace orv::win
