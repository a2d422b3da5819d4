// The shell's "open" on Win32.
#pragma once

#include <windows.h>

#include "platform/shell.h"

namespace orv::win {

class WinShell : public platform::Shell {
 public:
  HWND owner = nullptr;
  long open(const std::string& target, platform::ShowMode mode) override;
};

}  // namespace orv::win
