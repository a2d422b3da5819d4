/*
 * Tests jpegToBitmap by decoding generated JPEGs of many kinds and reading the 24-bit bitmap bytes
 * back. It checks pixel values against the generator's pattern, header fields at fixed offsets,
 * and row padding for each width modulo 4. It also checks that data which is not a whole JPEG is
 * refused. The u32 and u16 helpers read little-endian fields from the bitmap string.
 */
#include "core/image/bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "core/base/errors.h"
#include "support/test_jpeg.h"

namespace orv::image {
namespace {

using test::JpegKind;
using test::makeJpeg;

// Assembles four bytes little-endian. Each byte goes through unsigned char first, so a byte above
// 0x7F is not sign-extended.
std::uint32_t u32(const std::string& b, size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8 |
                                    static_cast<unsigned char>(b[at + 2]) << 16 |
                                    static_cast<unsigned char>(b[at + 3]) << 24);
}
unsigned u16(const std::string& b, size_t at) {
  return static_cast<unsigned>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// Colour bands change every 8 pixels and chroma is kept at half resolution,
// so only the middle of each band is compared, within the JPEG's tolerance.
bool inBandMiddle(int x, int y) { return x % 8 >= 2 && x % 8 <= 5 && y % 8 >= 2 && y % 8 <= 5; }
// Largest allowed difference per channel between the decoded and the expected value.
constexpr int kTolerance = 12;

TEST(JpegToBitmap, EveryKindOfJpegBecomesThePatternItHolds) {
  struct Case {
    const char* what;
    test::JpegOptions options;
    bool gray;
  } cases[] = {
      {"greyscale", {JpegKind::Gray}, true},
      {"RGB", {JpegKind::Rgb}, false},
      {"progressive RGB", {JpegKind::Rgb, true}, false},
      {"progressive greyscale", {JpegKind::Gray, true}, true},
      {"arithmetic RGB", {JpegKind::Rgb, false, true}, false},
      {"Adobe CMYK (inverted)", {JpegKind::AdobeCmyk}, false},
      {"Adobe YCCK", {JpegKind::Ycck}, false},
      {"plain CMYK", {JpegKind::PlainCmyk}, false},
  };
  constexpr int w = 37, h = 21;  // 37 * 3 = 111 bytes a row: one byte of padding
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bmp = jpegToBitmap(makeJpeg(w, h, c.options), "logo.jpg");
    // 54 header bytes plus 112 bytes a row (111 rounded up to a multiple of four), times 21 rows.
    ASSERT_EQ(bmp.size(), 54u + 112u * h);
    int compared = 0;
    for (int y = 0; y < h; ++y) {
      // Image row y is stored at bitmap row h - 1 - y; for example, y = 0 starts at 54 + 112 * 20
      // = 2294.
      const size_t row = 54 + 112 * static_cast<size_t>(h - 1 - y);  // bottom-up
      EXPECT_EQ(bmp[row + 111], '\0') << "padding of row " << y;
      for (int x = 0; x < w; ++x) {
        if (!inBandMiddle(x, y)) continue;
        std::uint8_t want[3];
        if (c.gray)
          want[0] = want[1] = want[2] = test::patternGray(x, y);
        else
          test::patternPixel(x, y, want);
        // Three bytes a pixel from the start of the row; padding sits after the last pixel.
        const size_t p = row + 3 * static_cast<size_t>(x);
        for (int i = 0; i < 3; ++i) {
          const int got = static_cast<unsigned char>(bmp[p + 2 - static_cast<size_t>(i)]);  // stored B, G, R
          ASSERT_LE(std::abs(got - want[i]), kTolerance) << "pixel " << x << "," << y << " channel " << i;
        }
        ++compared;
      }
    }
    // Guards against the filter skipping nearly everything: at 37x21 it keeps 19 columns times 11
    // rows, 209 pixels.
    EXPECT_GT(compared, 100);
  }
}

TEST(JpegToBitmap, HeadersDescribeA24BitBottomUpBitmap) {
  const std::string bmp = jpegToBitmap(makeJpeg(37, 21), "logo.jpg");
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(u32(bmp, 2), bmp.size());  // file size
  EXPECT_EQ(u32(bmp, 6), 0u);          // reserved
  EXPECT_EQ(u32(bmp, 10), 54u);        // pixels start after the two headers
  EXPECT_EQ(u32(bmp, 14), 40u);        // BITMAPINFOHEADER
  EXPECT_EQ(u32(bmp, 18), 37u);
  EXPECT_EQ(u32(bmp, 22), 21u);  // positive: bottom-up
  EXPECT_EQ(u16(bmp, 26), 1u);   // planes
  EXPECT_EQ(u16(bmp, 28), 24u);  // bits per pixel
  EXPECT_EQ(u32(bmp, 30), 0u);   // BI_RGB
  EXPECT_EQ(u32(bmp, 34), 112u * 21u);
  EXPECT_EQ(u32(bmp, 46), 0u);  // no palette
}

TEST(JpegToBitmap, RowPaddingForEveryWidthModuloFour) {
  for (int w : {4, 5, 6, 7, 8}) {
    SCOPED_TRACE(w);
    // Row bytes rounded up to a multiple of four; for example, w = 5 gives 15 rounded to 16, and w
    // = 7 gives 21 rounded to 24.
    const size_t stride = (static_cast<size_t>(w) * 3 + 3) / 4 * 4;
    const std::string bmp = jpegToBitmap(makeJpeg(w, 3, {JpegKind::Gray}), "logo.jpg");
    EXPECT_EQ(bmp.size(), 54 + stride * 3);
    EXPECT_EQ(u32(bmp, 34), stride * 3);
  }
}

// An HTML page, empty input and a JPEG cut in half must each throw OrvError rather than yield a
// bitmap.
TEST(JpegToBitmap, WhatIsNotAWholeJpegIsRefused) {
  const std::string good = makeJpeg(30, 20);
  for (const std::string& bad :
       {std::string("<html><body>404 Not Found</body></html>"), std::string(), good.substr(0, good.size() / 2)}) {
    SCOPED_TRACE(bad.size());
    EXPECT_THROW(jpegToBitmap(bad, "logo.jpg"), OrvError);
  }
}

}  // namespace
}  // namespace orv::image
