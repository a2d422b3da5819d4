/*
 * Maps the component count: 1 gray, 4 CMYK, anything else RGB.
 */
#include "core/pdf/jpeg_info.h"

namespace orv::pdf {

const char* pdfColorSpace(const JpegInfo& info) {
  switch (info.components) {
    case 1: return "/DeviceGray";
    case 4: return "/DeviceCMYK";
    default: return "/DeviceRGB";
  }
}

}  // namespace orv::pdf
