// The facts the PDF image object needs of a JPEG file, read from its markers
// without decoding it.
#pragma once

#include <string>
#include <string_view>

namespace orv::pdf {

struct JpegInfo {
  int width = 0;   ///< pixels, from the frame header (SOF)
  int height = 0;  ///< pixels, from the frame header (SOF)
  int components = 0;  ///< 1 gray, 3 colour, 4 CMYK
  /// An APP14 "Adobe" segment is present: a 4-component image then holds
  /// inverted CMYK, as Photoshop and ImageMagick write it.
  bool adobe = false;
};

/// Reads the frame header (any SOF marker) and the Adobe segment, skipping
/// APPn/COM and other segments and fill bytes, and walks the scans to the end
/// of image so that a cut-off file is noticed. `name` is used in the messages
/// of the OrvError thrown for a file that is not a JPEG, is truncated, or has
/// another number of components than 1, 3 or 4.
JpegInfo readJpegInfo(std::string_view bytes, const std::string& name);

/// The PDF colour space of the image: /DeviceGray, /DeviceRGB or /DeviceCMYK.
const char* pdfColorSpace(const JpegInfo& info);

}  // namespace orv::pdf
