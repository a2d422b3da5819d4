// Win32 because the version lives in the executable's version resource.
#include "win32/win_version.h"

#include <windows.h>

#include <vector>

#include "core/viewer/report_tags.h"

namespace orv::win {

std::string GetVersionText() {
  // Buffer of MAX_PATH * 4 wide characters for the running executable's path.
  wchar_t path[MAX_PATH * 4];
  GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
  // "v.0.0.0.0" is returned when the executable has no version resource or it cannot be read.
  if (size == 0) return "v.0.0.0.0";
  std::vector<unsigned char> data(size);
  VS_FIXEDFILEINFO* info = nullptr;
  UINT len = 0;
  if (!GetFileVersionInfoW(path, 0, size, data.data()) ||
      !VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &len) || !info)
    return "v.0.0.0.0";
  // Each DWORD holds two numbers: a dwFileVersionMS of 0x00010002 gives 1 and 2 as the first two.
  return versionText(HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS), HIWORD(info->dwFileVersionLS),
                     LOWORD(info->dwFileVersionLS));
}

}  // namespace orv::win
