// `i128c`: a Code 128 symbol on the graphic printer's page canvas.
#pragma once

#include <string_view>

#include "platform/canvas.h"
#include "platform/printers.h"

namespace orv {

/// Draws the bars of `text` ending at `x` on the right, from `y` down to
/// 16 mm below the page top, one module 0.4 mm wide, and writes `text` as
/// given, centred 10.5 mm below the top of the bars in the canvas's current
/// font. Millimetres become pixels of the current printer's page through
/// MMtoPixelX/MMtoPixelY. Leaves the brush black-on-clear; pen and font stay
/// as they were. A non-digit text throws OrvError before anything is drawn.
void i128c(platform::Canvas& canvas, platform::Printers& printers, int x, int y, std::string_view text);

}  // namespace orv
