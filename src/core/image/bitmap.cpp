/*
 * Serializes a decoded RGB image into a 24-bit BMP byte string: the two headers are written
 * little-endian, then the pixel rows bottom-up in B, G, R order with zero padding. jpegToBitmap
 * chains this after decodeJpeg.
 */
#include "core/image/bitmap.h"

#include <cstdint>

#include "core/base/errors.h"

namespace orv::image {

namespace {

// Low byte first, as the BMP header fields are little-endian.
void put16(std::string& s, std::uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8 & 0xFF);
}
void put32(std::string& s, std::uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

}  // namespace

std::string bitmapFile(const RgbImage& image) {
  const std::uint64_t w = static_cast<std::uint64_t>(image.info.width);
  const std::uint64_t h = static_cast<std::uint64_t>(image.info.height);
  // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes, rounded up to 16.
  const std::uint64_t stride = (w * 3 + 3) / 4 * 4;
  constexpr std::uint32_t kHeaders = 14 + 40;
  // The check is done in 64 bits before narrowing, so the 32-bit size fields cannot wrap.
  if (stride * h + kHeaders > 0x7FFFFFFFu) throw OrvError("A imagem \xE9 grande demais para um arquivo BMP");
  const auto pixelBytes = static_cast<std::uint32_t>(stride * h);
  std::string f;
  f.reserve(kHeaders + pixelBytes);
  // BITMAPFILEHEADER
  f += "BM";
  put32(f, kHeaders + pixelBytes);
  put32(f, 0);
  put32(f, kHeaders);
  // BITMAPINFOHEADER: a positive height means the rows run from the bottom.
  put32(f, 40);
  put32(f, static_cast<std::uint32_t>(w));
  put32(f, static_cast<std::uint32_t>(h));
  put16(f, 1);
  put16(f, 24);
  put32(f, 0);  // BI_RGB
  put32(f, pixelBytes);
  put32(f, 0);  // no resolution: printing scales the logo to its own size
  put32(f, 0);
  put32(f, 0);
  put32(f, 0);
  const std::string padding(static_cast<size_t>(stride - w * 3), '\0');
  // Counts y down from h-1 to 0, so the image's bottom row is written first; the post-decrement
  // also writes nothing for a height of zero.
  for (std::uint64_t y = h; y-- > 0;) {
    const std::uint8_t* p = image.rgb.data() + y * w * 3;
    for (std::uint64_t x = 0; x < w; ++x, p += 3) {
      f += static_cast<char>(p[2]);
      f += static_cast<char>(p[1]);
      f += static_cast<char>(p[0]);
    }
    f += padding;
  }
  return f;
}

std::string jpegToBitmap(std::string_view jpeg, const std::string& name) { return bitmapFile(decodeJpeg(jpeg, name)); }

}  // namespace orv::image
