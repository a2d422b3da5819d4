// Any bytes as the JPEG of the PDF image object: the marker reader either
// finds a frame of sensible size and components or ends with its message,
// without reading past the end or looping.
// dictionary: jpeg.dict
#include <string>

#include "core/base/errors.h"
#include "core/pdf/jpeg_info.h"
#include "fuzz_target.h"

ORV_FUZZ_TARGET(jpeg_info) {
  try {
    const orv::pdf::JpegInfo info = orv::pdf::readJpegInfo(bytes, "logo.jpg");
    ORV_FUZZ_CHECK(info.width > 0 && info.height > 0);
    ORV_FUZZ_CHECK(info.components == 1 || info.components == 3 || info.components == 4);
    ORV_FUZZ_CHECK(std::string(orv::pdf::pdfColorSpace(info)).rfind("/Device", 0) == 0);
  } catch (const orv::OrvError& e) {
    ORV_FUZZ_CHECK(std::string(e.what()).find("logo.jpg") != std::string::npos);
  }
}
