// JPEG files through libjpeg: the facts the PDF image object needs and the
// decoded pixels the logo bitmap is made from. Every failure is an OrvError
// naming the file; libjpeg's own error exit never ends the program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orv::image {

struct JpegInfo {
  int width = 0;       ///< pixels
  int height = 0;      ///< pixels
  int components = 0;  ///< 1 gray, 3 colour, 4 CMYK
  /// An APP14 "Adobe" segment is present: a 4-component image then holds
  /// inverted CMYK, as Photoshop and ImageMagick write it.
  bool adobe = false;
};

struct RgbImage {
  JpegInfo info;
  /// Rows from the top, 3 bytes (R, G, B) per pixel, no padding.
  std::vector<std::uint8_t> rgb;
};

/// Decodes the whole image, so that a file cut off anywhere (even just
/// before its end marker) is noticed, and returns its facts. `name` is used in
/// the messages of the OrvError thrown for a file that is not a JPEG, is
/// truncated, or has another number of components than 1, 3 or 4.
JpegInfo readJpegInfo(std::string_view bytes, const std::string& name);

/// The same checks as readJpegInfo, and the pixels in RGB: greyscale is
/// spread to three channels, CMYK (plain or Adobe's inverted) is converted.
RgbImage decodeJpeg(std::string_view bytes, const std::string& name);

}  // namespace orv::image
