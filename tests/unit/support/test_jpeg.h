// JPEG files made by the tests with libjpeg's encoder, so that the decoder is
// checked against pixels we know.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace orv::test {

enum class JpegKind { Gray, Rgb, AdobeCmyk, PlainCmyk, Ycck, TwoComponents };

struct JpegOptions {
  JpegKind kind = JpegKind::Rgb;
  bool progressive = false;
  bool arithmetic = false;
  bool optimize = false;
  int quality = 95;
};

/// Pixel (x, y) of the test pattern in RGB: colour bands that change every
/// 8 pixels, so that the JPEG's blocks hold flat colour and decode closely.
inline void patternPixel(int x, int y, std::uint8_t rgb[3]) {
  static const std::uint8_t bands[][3] = {{255, 0, 0},     {0, 160, 0}, {0, 0, 255},
                                          {255, 255, 255}, {0, 0, 0},   {200, 120, 40}};
  const auto& b = bands[(x / 8 + 2 * (y / 8)) % 6];
  rgb[0] = b[0];
  rgb[1] = b[1];
  rgb[2] = b[2];
}

inline std::uint8_t patternGray(int x, int y) { return static_cast<std::uint8_t>((x / 8 * 40 + y / 8 * 90) % 256); }

/// An image of the test pattern in the given kind, encoded by libjpeg.
inline std::string makeJpeg(int width, int height, JpegOptions o = {}) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &buffer, &size);
  c.image_width = static_cast<JDIMENSION>(width);
  c.image_height = static_cast<JDIMENSION>(height);
  switch (o.kind) {
    case JpegKind::Gray:
      c.input_components = 1;
      c.in_color_space = JCS_GRAYSCALE;
      break;
    case JpegKind::Rgb:
      c.input_components = 3;
      c.in_color_space = JCS_RGB;
      break;
    case JpegKind::TwoComponents:
      c.input_components = 2;
      c.in_color_space = JCS_UNKNOWN;
      break;
    default: c.input_components = 4; c.in_color_space = JCS_CMYK;
  }
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, o.quality, TRUE);
  if (o.kind == JpegKind::Ycck) jpeg_set_colorspace(&c, JCS_YCCK);
  // libjpeg writes the Adobe segment for every CMYK image; a plain CMYK file has none.
  if (o.kind == JpegKind::PlainCmyk) c.write_Adobe_marker = FALSE;
  if (o.progressive) jpeg_simple_progression(&c);
  c.arith_code = o.arithmetic ? TRUE : FALSE;
  c.optimize_coding = o.optimize ? TRUE : FALSE;
  jpeg_start_compress(&c, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(width) * static_cast<size_t>(c.input_components));
  while (c.next_scanline < c.image_height) {
    const int y = static_cast<int>(c.next_scanline);
    for (int x = 0; x < width; ++x) {
      JSAMPLE* p = row.data() + x * c.input_components;
      std::uint8_t rgb[3];
      patternPixel(x, y, rgb);
      switch (o.kind) {
        case JpegKind::Gray: p[0] = patternGray(x, y); break;
        case JpegKind::Rgb: p[0] = rgb[0], p[1] = rgb[1], p[2] = rgb[2]; break;
        case JpegKind::TwoComponents: p[0] = rgb[0], p[1] = rgb[1]; break;
        case JpegKind::PlainCmyk: {
          // Ink amounts: C = 255 - R ... with no black.
          p[0] = static_cast<JSAMPLE>(255 - rgb[0]);
          p[1] = static_cast<JSAMPLE>(255 - rgb[1]);
          p[2] = static_cast<JSAMPLE>(255 - rgb[2]);
          p[3] = 0;
          break;
        }
        default:
          // Adobe's inverted convention: the stored value is 255 minus the ink.
          p[0] = rgb[0], p[1] = rgb[1], p[2] = rgb[2];
          p[3] = 255;
      }
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  std::string out(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&c);
  std::free(buffer);
  return out;
}

/// Offset of the first frame header (SOFn) marker in a JPEG.
inline size_t frameHeaderOffset(const std::string& j) {
  for (size_t i = 2; i + 1 < j.size(); ++i)
    if (static_cast<unsigned char>(j[i]) == 0xFF) {
      const auto m = static_cast<unsigned char>(j[i + 1]);
      if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) return i;
    }
  return std::string::npos;
}

}  // namespace orv::test
