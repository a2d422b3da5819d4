// Win32 because the program reads and writes the users' files through the
// system's own file API (sharing, attributes and error texts as Windows has them).
#include "win32/win_files.h"

#include <windows.h>

#include "core/base/errors.h"
#include "core/base/text.h"
#include "win32/win_handles.h"
#include "win32/win_text.h"

namespace orv::win {

bool WinFiles::fileExists(const std::string& path) {
  DWORD a = GetFileAttributesW(widen(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool WinFiles::directoryExists(const std::string& path) {
  DWORD a = GetFileAttributesW(widen(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool WinFiles::createDirectory(const std::string& path) {
  return CreateDirectoryW(widen(path).c_str(), nullptr) || directoryExists(path);
}

std::shared_ptr<const std::string> WinFiles::readAll(const std::string& path) {
  Handle f(CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!f) throw cannotOpenFile(path, systemReason(GetLastError()));
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(f.get(), &size)) throw cannotOpenFile(path, systemReason(GetLastError()));
  auto data = std::make_shared<std::string>();
  try {
    data->resize(static_cast<size_t>(size.QuadPart));
  } catch (const std::bad_alloc&) {
    throw cannotOpenFile(path, systemReason(ERROR_NOT_ENOUGH_MEMORY));
  }
  size_t done = 0;
  while (done < data->size()) {
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(data->size() - done, 1u << 24));
    DWORD got = 0;
    if (!ReadFile(f.get(), data->data() + done, chunk, &got, nullptr))
      throw cannotOpenFile(path, systemReason(GetLastError()));
    if (got == 0) break;  // the file shrank while we read it
    done += got;
  }
  data->resize(done);
  return data;
}

bool WinFiles::copyFile(const std::string& from, const std::string& to) {
  return CopyFileW(widen(from).c_str(), widen(to).c_str(), FALSE) != 0;
}

bool WinFiles::deleteFile(const std::string& path) { return DeleteFileW(widen(path).c_str()) != 0; }

void WinFiles::writeAll(const std::string& path, const std::string& bytes) {
  // Written beside the target and renamed over it at the end, so a failure
  // never leaves a truncated file under the name the user chose.
  const std::wstring target = widen(path);
  const std::wstring temp = target + L".orvtmp";
  {
    Handle f(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f) throw cannotCreateFile(path, systemReason(GetLastError()));
    size_t done = 0;
    while (done < bytes.size()) {
      DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 24));
      DWORD put = 0;
      if (!WriteFile(f.get(), bytes.data() + done, chunk, &put, nullptr) || put == 0) {
        DWORD err = GetLastError();
        f.reset();
        DeleteFileW(temp.c_str());
        throw cannotCreateFile(path, systemReason(err));
      }
      done += put;
    }
  }
  if (!MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DWORD err = GetLastError();
    DeleteFileW(temp.c_str());
    throw cannotCreateFile(path, systemReason(err));
  }
}

std::string exePath() {
  std::wstring buf(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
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
