// Windows bitmap files (.bmp) as graphic printing loads them.
#pragma once

#include <string>
#include <string_view>

#include "core/image/jpeg.h"

namespace orv::image {

/// A 24-bit bottom-up bitmap file: BITMAPFILEHEADER, BITMAPINFOHEADER
/// (uncompressed, no palette), then the rows from the bottom in B, G, R order,
/// each padded with zeros to a multiple of 4 bytes. Throws OrvError when the
/// image is too large for the file format.
std::string bitmapFile(const RgbImage& image);

/// decodeJpeg, then bitmapFile.
std::string jpegToBitmap(std::string_view jpeg, const std::string& name);

}  // namespace orv::image
