/*
 * Writes a file under a temporary name and puts it at its real path only on commit.
 * createOutputFile opens the temporary file with no sharing, write appends to it, and commit
 * closes the handle and moves the file over the target. Destroying the object before commit
 * succeeds deletes the temporary file.
 */
#include "win32/output_file_win.h"

#include <windows.h>

#include <algorithm>
#include <string_view>

#include "core/base/errors.h"
#include "win32/win_handles.h"
#include "win32/win_text.h"

namespace orv::win {

namespace {

class Win32OutputFile final : public platform::OutputFile {
 public:
  Win32OutputFile(std::string path, std::wstring temp, Handle file)
      : path_(std::move(path)), temp_(std::move(temp)), file_(std::move(file)) {}

  ~Win32OutputFile() override {
    if (committed_) return;
    file_.reset();
    DeleteFileW(temp_.c_str());
  }

  void write(std::string_view bytes) override {
    while (!bytes.empty()) {
      // Chunks of at most 1 GiB keep the count within a DWORD, and the loop advances by the bytes
      // WriteFile reports, so a short write is resumed from where it stopped.
      const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
      DWORD written = 0;
      if (!WriteFile(file_.get(), bytes.data(), chunk, &written, nullptr) || written == 0) fail(GetLastError());
      bytes.remove_prefix(written);
    }
  }

  void commit() override {
    // The handle is closed before the move because the file was opened with no sharing. committed_
    // is set only after both steps, so a throw here still lets the destructor delete the temporary
    // file.
    if (!CloseHandle(file_.release())) fail(GetLastError());
    if (!MoveFileExW(temp_.c_str(), widen(path_).c_str(), MOVEFILE_REPLACE_EXISTING)) fail(GetLastError());
    committed_ = true;
  }

 private:
  [[noreturn]] void fail(DWORD code) {
    // A short write without an error code is a full disk as far as the user is concerned.
    throw cannotCreateFile(path_, systemReason(code ? code : ERROR_DISK_FULL));
  }

  std::string path_;
  std::wstring temp_;
  Handle file_;
  bool committed_ = false;
};

}  // namespace

std::unique_ptr<platform::OutputFile> createOutputFile(const std::string& path) {
  std::wstring temp = widen(platform::temporaryName(path));
  Handle file(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) throw cannotCreateFile(path, systemReason(GetLastError()));
  return std::make_unique<Win32OutputFile>(path, std::move(temp), std::move(file));
}

}  // namespace orv::win
