// ForceForeground: the viewer after its help command, the label and
// PDF-printing windows when their run starts.
#pragma once

#include <windows.h>

namespace orv::win {

/// Brings a window to the front despite the system's foreground lock; true
/// when it is the foreground window afterwards.
bool ForceForeground(HWND wnd);

}  // namespace orv::win
