// Win32 because the external tools are Windows programs started with
// CreateProcessW and waited for on their process handle.
#include "win32/win_processes.h"

#include <windows.h>

#include "win32/win_handles.h"
#include "win32/win_text.h"

namespace orv::win {

std::optional<unsigned long> WinProcesses::runAndWait(const std::string& commandLine, const std::string& workingDir) {
  // CreateProcessW may write into the command line, so it gets its own buffer.
  std::wstring line = widen(commandLine);
  const std::wstring dir = widen(workingDir);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                      dir.empty() ? nullptr : dir.c_str(), &startup, &info))
    return std::nullopt;
  Handle process(info.hProcess), thread(info.hThread);
  WaitForSingleObject(process.get(), INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.get(), &code);
  return code;
}

bool WinFileRemoval::ForceDeleteFile(const std::string& path) {
  const std::wstring name = widen(path);
  // Archive plus system clears read-only and hidden, either of which would stop the deletion.
  SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_SYSTEM);
  return DeleteFileW(name.c_str()) != FALSE;
}

}  // namespace orv::win
