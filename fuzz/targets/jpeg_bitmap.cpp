// Any bytes as the logo JPEG turned into the 24-bit bitmap graphic printing
// loads: either an OrvError naming the file, or a bitmap file of exactly the
// header plus padded rows, whose header states the decoded size.
// dictionary: jpeg.dict
#include <cstdint>
#include <string>

#include "core/base/errors.h"
#include "core/image/bitmap.h"
#include "core/image/jpeg.h"
#include "fuzz_target.h"

namespace {

std::uint32_t le32(const std::string& s, size_t at) {
  std::uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
  return v;
}

}  // namespace

ORV_FUZZ_TARGET(jpeg_bitmap) {
  try {
    const orv::image::JpegInfo info = orv::image::readJpegInfo(bytes, "logo.jpg");
    ORV_FUZZ_CHECK(info.width > 0 && info.height > 0);
    ORV_FUZZ_CHECK(info.components == 1 || info.components == 3 || info.components == 4);
    // Small images only: the bitmap of a forged huge size is a legitimate allocation, not a fault.
    if (static_cast<size_t>(info.width) * static_cast<size_t>(info.height) > (1u << 20)) return;
    const orv::image::RgbImage image = orv::image::decodeJpeg(bytes, "logo.jpg");
    ORV_FUZZ_CHECK(image.info.width == info.width && image.info.height == info.height);
    ORV_FUZZ_CHECK(image.rgb.size() == 3u * info.width * info.height);
    const std::string bmp = orv::image::jpegToBitmap(bytes, "logo.jpg");
    const size_t stride = (static_cast<size_t>(info.width) * 3 + 3) / 4 * 4;
    ORV_FUZZ_CHECK(bmp.size() == 54 + stride * static_cast<size_t>(info.height));
    ORV_FUZZ_CHECK(bmp.compare(0, 2, "BM") == 0);
    ORV_FUZZ_CHECK(le32(bmp, 2) == bmp.size() && le32(bmp, 10) == 54);
    ORV_FUZZ_CHECK(le32(bmp, 18) == static_cast<std::uint32_t>(info.width));
    ORV_FUZZ_CHECK(le32(bmp, 22) == static_cast<std::uint32_t>(info.height));
    // The bottom row comes first, in B, G, R order, padded with zeros.
    const size_t w = static_cast<size_t>(info.width), h = static_cast<size_t>(info.height);
    for (size_t x = 0; x < w; ++x) {
      const size_t src = ((h - 1) * w + x) * 3;
      ORV_FUZZ_CHECK(static_cast<unsigned char>(bmp[54 + 3 * x]) == image.rgb[src + 2]);
      ORV_FUZZ_CHECK(static_cast<unsigned char>(bmp[54 + 3 * x + 2]) == image.rgb[src]);
    }
    for (size_t p = 3 * w; p < stride; ++p) ORV_FUZZ_CHECK(bmp[54 + p] == 0);
  } catch (const orv::OrvError& e) {
    ORV_FUZZ_CHECK(std::string(e.what()).find("logo.jpg") != std::string::npos);
  }
}
