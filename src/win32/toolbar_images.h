// The tool bar's images, drawn at the screen's scale so they stay sharp at
// 100% and 150% alike.
#pragma once

#include <windows.h>
#include <commctrl.h>

namespace orv::win {

/// Eight images in the order of the tool bar's buttons, `size` pixels square.
HIMAGELIST createToolbarImages(int size);

}  // namespace orv::win
