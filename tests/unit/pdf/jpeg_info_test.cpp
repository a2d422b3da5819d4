#include "core/pdf/jpeg_info.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/base/errors.h"
#include "pdf/pdf_fakes.h"

namespace orv::pdf {
namespace {

using test::segment;
using test::tinyJpeg;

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
    EXPECT_STREQ(pdfColorSpace(info), c.space);
  }
}

TEST(JpegInfo, EveryFrameHeaderMarkerGivesTheSize) {
  for (unsigned char sof : {0xC0, 0xC1, 0xC2, 0xC3, 0xC5, 0xC6, 0xC7, 0xC9, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF}) {
    SCOPED_TRACE(static_cast<int>(sof));
    JpegInfo info = readJpegInfo(tinyJpeg(640, 480, 3, "", sof), "x.jpg");
    EXPECT_EQ(info.width, 640);
    EXPECT_EQ(info.height, 480);
  }
}

TEST(JpegInfo, SegmentsBeforeTheFrameAreSkipped) {
  // An EXIF block whose bytes look like a frame header must not be taken for one.
  std::string fakeSof("Exif\0\0\xFF\xC0\x00\x11\x08\x00\x01\x00\x01\x03", 16);
  std::string before = segment(0xE0, std::string("JFIF\0\x01\x02", 7)) + segment(0xE1, fakeSof) +
                       segment(0xFE, "made by us") + segment(0xDB, std::string(65, '\x01')) +
                       std::string("\xFF\xFF\xFF", 3) +  // fill bytes before the next marker
                       segment(0xC4, std::string(20, '\x00'));
  JpegInfo info = readJpegInfo(tinyJpeg(300, 100, 1, before), "x.jpg");
  EXPECT_EQ(info.width, 300);
  EXPECT_EQ(info.height, 100);
  EXPECT_EQ(info.components, 1);
  EXPECT_FALSE(info.adobe);
}

TEST(JpegInfo, AdobeSegmentMarksInvertedCmyk) {
  std::string adobe = segment(0xEE, std::string("Adobe\0\x64\x00\x00\x00\x00\x02", 12));
  JpegInfo info = readJpegInfo(tinyJpeg(10, 20, 4, adobe), "x.jpg");
  EXPECT_EQ(info.components, 4);
  EXPECT_TRUE(info.adobe);
  EXPECT_STREQ(pdfColorSpace(info), "/DeviceCMYK");
}

TEST(JpegInfo, BrokenFilesAreRefusedWithTheirName) {
  const std::string good = tinyJpeg(30, 20, 3);
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"empty", "", "A imagem \"logo.jpg\" n\xE3o \xE9 um arquivo JPEG v\xE1lido"},
      {"a bitmap", "BM\x36\x00\x00\x00", "A imagem \"logo.jpg\" n\xE3o \xE9 um arquivo JPEG v\xE1lido"},
      {"an HTML error page", "<html>404</html>", "A imagem \"logo.jpg\" n\xE3o \xE9 um arquivo JPEG v\xE1lido"},
      {"cut in the frame header", good.substr(0, 8), "A imagem JPEG \"logo.jpg\" est\xE1 incompleta"},
      {"cut in the scan", good.substr(0, good.size() - 4), "A imagem JPEG \"logo.jpg\" est\xE1 incompleta"},
      {"without its end marker", good.substr(0, good.size() - 2), "A imagem JPEG \"logo.jpg\" est\xE1 incompleta"},
      {"no frame header", std::string("\xFF\xD8\xFF\xD9", 4), "A imagem \"logo.jpg\" n\xE3o \xE9 um arquivo JPEG v\xE1lido"},
      {"zero height", tinyJpeg(30, 0, 3), "A imagem \"logo.jpg\" n\xE3o \xE9 um arquivo JPEG v\xE1lido"},
      {"two components", tinyJpeg(30, 20, 2),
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
