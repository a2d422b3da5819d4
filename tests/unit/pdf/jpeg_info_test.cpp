/*
 * Tests readJpegInfo, which reads width, height, component count and the Adobe flag from a JPEG's
 * bytes. It also tests pdfColorSpace, which maps that result to a PDF colour space name. Cases
 * cover stored fixture files, every coding the test generator offers, and segments placed before
 * the frame header. They also cover broken inputs, whose error messages must name the file, and
 * the shipped placeholder image.
 */
#include "core/pdf/jpeg_info.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/base/errors.h"
#include "support/test_jpeg.h"

namespace orv::pdf {
namespace {

using test::JpegKind;
using test::makeJpeg;

// A missing fixture yields an empty string, which the caller's ASSERT_FALSE catches before
// parsing.
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(ORV_TEST_DATA) + "/pdf/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(JpegInfo, FilesMadeByAnImageTool) {
  struct Case {
    const char* file;
    int w, h, components;
    bool adobe;
    const char* space;
  } cases[] = {
      {"logo_rgb_300x100.jpg", 300, 100, 3, false, "/DeviceRGB"},
      {"logo_gray_120x40.jpg", 120, 40, 1, false, "/DeviceGray"},
      {"logo_cmyk_60x30.jpg", 60, 30, 4, true, "/DeviceCMYK"},
      {"logo_progressive_90x45.jpg", 90, 45, 3, false, "/DeviceRGB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string bytes = fixture(c.file);
    ASSERT_FALSE(bytes.empty());
    JpegInfo info = readJpegInfo(bytes, c.file);
    EXPECT_EQ(info.width, c.w);
    EXPECT_EQ(info.height, c.h);
    EXPECT_EQ(info.components, c.components);
    EXPECT_EQ(info.adobe, c.adobe);
    // In these rows, 1, 3 and 4 components map to DeviceGray, DeviceRGB and DeviceCMYK.
    EXPECT_STREQ(pdfColorSpace(info), c.space);
  }
}

TEST(JpegInfo, EveryCodingGivesTheSizeAndComponents) {
  struct Case {
    const char* what;
    test::JpegOptions options;
    int components;
    bool adobe;
  } cases[] = {
      {"baseline", {JpegKind::Rgb}, 3, false},
      {"optimised Huffman tables", {JpegKind::Rgb, false, false, true}, 3, false},
      {"progressive", {JpegKind::Rgb, true}, 3, false},
      {"arithmetic", {JpegKind::Gray, false, true}, 1, false},
      {"progressive arithmetic", {JpegKind::Rgb, true, true}, 3, false},
      {"Adobe CMYK", {JpegKind::AdobeCmyk}, 4, true},
      {"YCCK", {JpegKind::Ycck}, 4, true},
      {"plain CMYK", {JpegKind::PlainCmyk}, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The size is the same for every row, so only components and the Adobe flag vary; YCCK also
    // counts as Adobe.
    JpegInfo info = readJpegInfo(makeJpeg(640, 480, c.options), "x.jpg");
    EXPECT_EQ(info.width, 640);
    EXPECT_EQ(info.height, 480);
    EXPECT_EQ(info.components, c.components);
    EXPECT_EQ(info.adobe, c.adobe);
  }
}

TEST(JpegInfo, SegmentsBeforeTheFrameAreSkipped) {
  // An EXIF block whose bytes look like a frame header must not be taken for one.
  const std::string fakeSof("Exif\0\0\xFF\xC0\x00\x11\x08\x00\x01\x00\x01\x03", 16);
  // An APP1 marker, then a two-byte length whose low byte is the payload size plus the two length
  // bytes, here 16 + 2 = 18.
  const std::string exif = std::string("\xFF\xE1\x00", 3) + static_cast<char>(fakeSof.size() + 2) + fakeSof;
  std::string j = makeJpeg(300, 100, {JpegKind::Gray});
  // Both segments go right after the two-byte start marker, ahead of everything the generator
  // wrote. The second is a comment segment of length 12: two length bytes plus ten text bytes.
  j.insert(2, exif + std::string("\xFF\xFE\x00\x0Cmade by us", 14));
  JpegInfo info = readJpegInfo(j, "x.jpg");
  EXPECT_EQ(info.width, 300);
  EXPECT_EQ(info.height, 100);
  EXPECT_EQ(info.components, 1);
  EXPECT_FALSE(info.adobe);
}

TEST(JpegInfo, BrokenFilesAreRefusedWithTheirName) {
  const std::string good = makeJpeg(30, 20);
  const size_t sof = test::frameHeaderOffset(good);
  std::string zeroHeight = good;
  // These two header bytes are zeroed, and the row expects the not-a-JPEG message rather than the
  // incomplete one.
  zeroHeight[sof + 5] = zeroHeight[sof + 6] = '\0';
  const char* notJpeg = "A imagem \"logo.jpg\" n\xE3o \xE9 um arquivo JPEG v\xE1lido";
  const char* cut = "A imagem JPEG \"logo.jpg\" est\xE1 incompleta";
  // Data that does not begin as a JPEG, or has no frame header, gets the invalid message. Data
  // that begins correctly but ends early, including a missing end marker, gets the incomplete one.
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"empty", "", notJpeg},
      {"a bitmap", "BM\x36\x00\x00\x00", notJpeg},
      {"an HTML error page", "<html>404</html>", notJpeg},
      {"only the start marker", "\xFF\xD8", cut},
      {"cut in the frame header", good.substr(0, sof + 6), cut},
      {"cut in the scan", good.substr(0, good.size() - 40), cut},
      {"without its end marker", good.substr(0, good.size() - 2), cut},
      {"no frame header", std::string("\xFF\xD8\xFF\xD9", 4), notJpeg},
      {"zero height", zeroHeight, notJpeg},
      {"two components", makeJpeg(30, 20, {JpegKind::TwoComponents}),
       "A imagem JPEG \"logo.jpg\" tem 2 componentes de cor; s\xF3 1, 3 ou 4 s\xE3o aceitos"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      readJpegInfo(c.bytes, "logo.jpg");
      ADD_FAILURE() << "accepted";
    } catch (const OrvError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// The shipped temp.jpg must parse with a positive size, since pdfImagePath returns it whenever no
// logo is used.
TEST(JpegInfo, ThePlaceholderWeShipIsAJpeg) {
  std::ifstream in(std::string(ORV_SOURCE_DIR) + "/resources/images/boleto/temp.jpg", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  JpegInfo info = readJpegInfo(s.str(), "temp.jpg");
  EXPECT_GT(info.width, 0);
  EXPECT_GT(info.height, 0);
}

}  // namespace
}  // namespace orv::pdf
