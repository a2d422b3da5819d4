// The facts the PDF image object needs of a JPEG file.
#pragma once

#include "core/image/jpeg.h"

namespace orv::pdf {

using image::JpegInfo;
using image::readJpegInfo;

/// The PDF colour space of the image: /DeviceGray, /DeviceRGB or /DeviceCMYK.
const char* pdfColorSpace(const JpegInfo& info);

}  // namespace orv::pdf
