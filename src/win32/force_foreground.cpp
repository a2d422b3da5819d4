// Win32 because the foreground lock is the window manager's.
#include "win32/force_foreground.h"

namespace orv::win {

// Restores a minimized window first, and returns at once when the window is already in front.
bool ForceForeground(HWND wnd) {
  if (IsIconic(wnd)) ShowWindow(wnd, SW_RESTORE);
  if (GetForegroundWindow() == wnd) return true;
  OSVERSIONINFOW v{sizeof v};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  GetVersionExW(&v);
#pragma GCC diagnostic pop
  // NT 5 and later, and the 4.x consumer line above 4.0, take the attach and lock-timeout path;
  // older systems only try the plain calls.
  const bool modern = (v.dwPlatformId == VER_PLATFORM_WIN32_NT && v.dwMajorVersion >= 5) ||
                      (v.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS &&
                       (v.dwMajorVersion > 4 || (v.dwMajorVersion == 4 && v.dwMinorVersion > 0)));
  if (!modern) {
    BringWindowToTop(wnd);
    SetForegroundWindow(wnd);
    return GetForegroundWindow() == wnd;
  }
  bool front = false;
  const DWORD foreThread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
  const DWORD ourThread = GetWindowThreadProcessId(wnd, nullptr);
  // Joining the window's input queue to the foreground thread's lets SetForegroundWindow pass; the
  // queues are detached right after.
  if (AttachThreadInput(ourThread, foreThread, TRUE)) {
    BringWindowToTop(wnd);
    SetForegroundWindow(wnd);
    AttachThreadInput(ourThread, foreThread, FALSE);
    front = GetForegroundWindow() == wnd;
  }
  if (!front) {
    DWORD timeout = 0;
    // As a last resort, the lock timeout is set to zero for the two calls and then put back to the
    // value read first.
    SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout, 0);
    SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, SPIF_SENDCHANGE);
    BringWindowToTop(wnd);
    SetForegroundWindow(wnd);
    SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<void*>(static_cast<UINT_PTR>(timeout)),
                          SPIF_SENDCHANGE);
  }
  return GetForegroundWindow() == wnd;
}

}  // namespace orv::win
