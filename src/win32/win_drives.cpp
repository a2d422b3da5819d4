// Win32 because drive types, volume labels and the root listing are the
// system's own knowledge of its media.
#include "win32/win_drives.h"

#include <windows.h>

#include "win32/win_text.h"

namespace orv::win {

using platform::CopyOutcome;

namespace {

// An empty card reader or a stick pulled out must give an answer, not the
// system's "insert a disk" box.
class NoCriticalErrorBoxes {
 public:
  NoCriticalErrorBoxes() { SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &old_); }
  ~NoCriticalErrorBoxes() { SetThreadErrorMode(old_, nullptr); }
  NoCriticalErrorBoxes(const NoCriticalErrorBoxes&) = delete;
  NoCriticalErrorBoxes& operator=(const NoCriticalErrorBoxes&) = delete;

 private:
  DWORD old_ = 0;
};

}  // namespace

std::vector<platform::RemovableDrive> WinDrives::removableDrives() {
  NoCriticalErrorBoxes quiet;
  std::vector<platform::RemovableDrive> drives;
  const DWORD present = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    if (!(present & (1u << i))) continue;
    const wchar_t root[] = {static_cast<wchar_t>(L'A' + i), L':', L'\\', L'\0'};
    if (GetDriveTypeW(root) != DRIVE_REMOVABLE) continue;
    wchar_t label[MAX_PATH + 1] = {};
    if (!GetVolumeInformationW(root, label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0)) label[0] = L'\0';
    drives.push_back({static_cast<char>('A' + i), narrow(label)});
  }
  return drives;
}

std::vector<platform::FolderEntry> WinDrives::listFolder(const std::string& folder) {
  NoCriticalErrorBoxes quiet;
  std::vector<platform::FolderEntry> entries;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((widen(folder) + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    // A name outside Windows-1252 could not be named again to delete it: it stays.
    const std::string bytes = narrow(name);
    if (widen(bytes) != name) continue;
    const DWORD a = found.dwFileAttributes;
    entries.push_back({bytes, (a & FILE_ATTRIBUTE_DIRECTORY) != 0, (a & FILE_ATTRIBUTE_HIDDEN) != 0,
                       (a & FILE_ATTRIBUTE_SYSTEM) != 0});
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return entries;
}

CopyOutcome WinDrives::copyToNewFile(const std::string& from, const std::string& to) {
  NoCriticalErrorBoxes quiet;
  const std::wstring target = widen(to);
  if (CopyFileW(widen(from).c_str(), target.c_str(), TRUE)) {
    // The copy takes the source's attributes; a read-only copy could not be replaced by the next save.
    const DWORD a = GetFileAttributesW(target.c_str());
    if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY))
      SetFileAttributesW(target.c_str(), a & ~FILE_ATTRIBUTE_READONLY);
    return CopyOutcome::Copied;
  }
  const DWORD error = GetLastError();
  return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? CopyOutcome::TargetExists : CopyOutcome::Failed;
}

bool WinDrives::deleteFile(const std::string& path) {
  NoCriticalErrorBoxes quiet;
  return DeleteFileW(widen(path).c_str()) != 0;
}

bool WinDrives::renameReplacing(const std::string& from, const std::string& to) {
  NoCriticalErrorBoxes quiet;
  return MoveFileExW(widen(from).c_str(), widen(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace orv::win
