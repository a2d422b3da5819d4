// Win32 because opening a file with its associated program is the shell's job.
#include "win32/win_shell.h"

#include <shellapi.h>

#include "win32/win_text.h"

namespace orv::win {

long WinShell::open(const std::string& target, platform::ShowMode mode) {
  const int show = mode == platform::ShowMode::NoActivate ? SW_SHOWNOACTIVATE : SW_SHOWNORMAL;
  HINSTANCE r = ShellExecuteW(owner, nullptr, widen(target).c_str(), nullptr, nullptr, show);
  return static_cast<long>(reinterpret_cast<INT_PTR>(r));
}

}  // namespace orv::win
