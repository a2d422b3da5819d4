// The company logo as the page printer takes it: a Windows .bmp file read
// into a device-independent bitmap.
#pragma once

#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/files.h"

namespace orv {

/// Parses an uncompressed .bmp (1, 4, 8, 24 or 32 bits per pixel, rows
/// bottom-up or top-down); the result's rows are bottom-up. False for
/// anything else, truncated files included.
bool parseBmp(std::string_view bytes, platform::DeviceIndependentBitmap& out);

/// Reads and parses the logo; throws OrvError with a Portuguese message
/// naming the file when it cannot be read or is no bitmap we can print.
platform::DeviceIndependentBitmap loadLogoBitmap(platform::Files& files, const std::string& path);

}  // namespace orv
