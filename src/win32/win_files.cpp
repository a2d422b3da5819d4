// Win32 because the program reads and writes the users' files through the
// system's own file API (sharing, attributes and error texts as Windows has them).
#include "win32/win_files.h"

#include <windows.h>

#include "core/base/errors.h"
#include "core/base/text.h"
#include "win32/output_file_win.h"
#include "win32/win_handles.h"
#include "win32/win_text.h"

namespace orv::win {

bool WinFiles::fileExists(const std::string& path) {
  // Any attribute failure, such as a missing path or denied access, reads as absent.
  DWORD a = GetFileAttributesW(widen(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool WinFiles::directoryExists(const std::string& path) {
  DWORD a = GetFileAttributesW(widen(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool WinFiles::createDirectory(const std::string& path) {
  // An already existing directory counts as success; a file of the same name still gives false.
  return CreateDirectoryW(widen(path).c_str(), nullptr) || directoryExists(path);
}

std::shared_ptr<const std::string> WinFiles::readAll(const std::string& path) {
  // Sharing write access as well as read lets a file that another program keeps open for writing
  // be read.
  Handle f(CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!f) throw cannotOpenFile(path, systemReason(GetLastError()));
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(f.get(), &size)) throw cannotOpenFile(path, systemReason(GetLastError()));
  auto data = std::make_shared<std::string>();
  try {
    // An allocation failure for a huge file surfaces as the same cannot-open error as a system
    // failure.
    data->resize(static_cast<size_t>(size.QuadPart));
  } catch (const std::bad_alloc&) {
    throw cannotOpenFile(path, systemReason(ERROR_NOT_ENOUGH_MEMORY));
  }
  size_t done = 0;
  while (done < data->size()) {
    // ReadFile takes a DWORD count, so reads go in chunks of at most 16 MiB; a 40 MiB file takes
    // reads of 16, 16 and 8 MiB.
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(data->size() - done, 1u << 24));
    DWORD got = 0;
    if (!ReadFile(f.get(), data->data() + done, chunk, &got, nullptr))
      throw cannotOpenFile(path, systemReason(GetLastError()));
    if (got == 0) break;  // the file shrank while we read it
    done += got;
  }
  // Trims the buffer to the bytes actually read when the file shrank.
  data->resize(done);
  return data;
}

bool WinFiles::copyFile(const std::string& from, const std::string& to) {
  // FALSE means an existing target is overwritten.
  return CopyFileW(widen(from).c_str(), widen(to).c_str(), FALSE) != 0;
}

bool WinFiles::deleteFile(const std::string& path) { return DeleteFileW(widen(path).c_str()) != 0; }

std::unique_ptr<platform::OutputFile> WinFiles::create(const std::string& path) { return createOutputFile(path); }

std::string exePath() {
  std::wstring buf(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    // A result that fills the whole buffer may be truncated, so the buffer doubles (260, 520, ...)
    // until the path fits.
    if (n < buf.size()) {
      buf.resize(n);
      break;
    }
    buf.resize(buf.size() * 2);
  }
  return narrowPath(buf);
}

std::string exeDir() { return std::string(directoryPart(exePath())); }

}  // namespace orv::win
