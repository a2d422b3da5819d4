/*
 * Tests PdfWriter by writing into a StringSink, with the image read from in-memory files through
 * MemoryPdfFiles. The calls come in a fixed order: pdfWriteHead, then a pdfBeginPage/pdfEndPage
 * pair for each page, then pdfWriteTail. The tests cover a golden one-page file, the object
 * numbering across pages, xref offsets that count the copied JPEG bytes, image dictionaries built
 * from each JPEG, errors for a missing or non-JPEG image, and how text and rectangle operators
 * convert millimetres and escape text. Each complete file is also checked with qpdf.
 */
#include "core/pdf/pdf_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "pdf/pdf_fakes.h"
#include "pdf/pdf_tools.h"
#include "support/test_jpeg.h"

namespace orv::pdf {
namespace {

// A fixed creation time keeps the written bytes equal to the golden file on every run.
constexpr PdfDateTime kCreated{2024, 3, 9, 7, 5, 4};

struct WriterFixture : ::testing::Test {
  test::MemoryFiles files;
  test::MemoryPdfFiles pdfFiles{files};
  test::StringSink sink;

  // Each call stores a new image under "img.jpg", replacing the last one, and sets up a page of
  // 842 by 595 points.
  PdfWriter writer(bool showLogo, std::string image = test::placeholderJpeg()) {
    files.files["img.jpg"] = std::move(image);
    return PdfWriter(sink, pdfFiles, PdfDocumentSetup{842, 595, "img.jpg", showLogo, kCreated});
  }
};

// Every xref entry must point at the first byte of "N 0 obj" of its object.
void expectXrefPointsAtObjects(const std::string& pdf, int objects) {
  // Reading from the last "startxref\n" skips any earlier match that might sit inside the copied
  // image bytes.
  const size_t startxref = pdf.rfind("startxref\n");
  ASSERT_NE(startxref, std::string::npos);
  // The +10 skips "startxref\n"; stoul stops at the LF that ends the offset.
  const size_t xref = std::stoul(pdf.substr(startxref + 10));
  ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0) << "startxref does not point at \"xref\"";
  const std::string head = "xref\n0 " + std::to_string(objects + 1) + "\n0000000000 65535 f \n";
  ASSERT_EQ(pdf.compare(xref, head.size(), head), 0);
  size_t entry = xref + head.size();
  // Every entry is exactly 20 bytes: a ten-digit offset, a space, 00000, a space, "n", a space and
  // an LF.
  for (int n = 1; n <= objects; ++n, entry += 20) {
    SCOPED_TRACE("object " + std::to_string(n));
    const std::string e = pdf.substr(entry, 20);
    ASSERT_TRUE(std::regex_match(e, std::regex("[0-9]{10} 00000 n \n")));
    const size_t offset = std::stoul(e.substr(0, 10));
    const std::string open = std::to_string(n) + " 0 obj\n";
    EXPECT_EQ(pdf.compare(offset, open.size(), open), 0);
    // Besides the "N 0 obj" match, the object must also start a line.
    EXPECT_TRUE(offset == 0 || pdf[offset - 1] == '\n');
  }
  EXPECT_EQ(pdf.compare(entry, 8, "trailer\n"), 0);
}

TEST_F(WriterFixture, OnePageDocumentMatchesTheGoldenFile) {
  {
    PdfWriter pdf = writer(false);
    pdf.pdfWriteHead("Orv");
    const auto start = pdf.pdfBeginPage();
    pdf.pdfWriteLine("2 J");
    pdf.pdfEndPage(start);
    pdf.pdfWriteTail();
  }
  const std::string golden = test::fixtureBytes("one_page_golden.pdf");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(sink.bytes, golden);

  EXPECT_EQ(sink.bytes.find('\r'), std::string::npos) << "lines end with LF alone";
  // One page without a logo makes 10 objects, and the xref and /Size count one more for the free
  // object 0.
  EXPECT_NE(sink.bytes.find("xref\n0 11\n"), std::string::npos);
  EXPECT_NE(sink.bytes.find("/Size 11\n"), std::string::npos);
  EXPECT_NE(sink.bytes.find("/Count 1\n"), std::string::npos);
  EXPECT_NE(sink.bytes.find("/Kids [ 8 0 R ]\n"), std::string::npos);
  // A stream of "2 J" and "ET" is 7 bytes long, counting the LF after ET.
  EXPECT_NE(sink.bytes.find("stream\n2 J\nET\nendstream\nendobj\n10 0 obj\n7\nendobj\n"), std::string::npos);
  expectXrefPointsAtObjects(sink.bytes, 10);
  EXPECT_TRUE(test::qpdfCleanBytes(sink.bytes, "one_page.pdf"));
}

// Each page adds three objects, so one page gives 10 and three pages give 16. The page objects are
// 8, 11 and 14.
TEST_F(WriterFixture, ObjectsComeInTheirFixedOrder) {
  PdfWriter pdf = writer(true);
  pdf.pdfWriteHead("Orv");
  for (int p = 0; p < 3; ++p) pdf.pdfEndPage(pdf.pdfBeginPage());
  pdf.pdfWriteTail();
  EXPECT_EQ(pdf.lastObject(), 16);
  EXPECT_EQ(pdf.pageCount(), 3);
  std::vector<int> order;
  std::regex open("(^|\n)([0-9]+) 0 obj\n");
  for (auto it = std::sregex_iterator(sink.bytes.begin(), sink.bytes.end(), open); it != std::sregex_iterator(); ++it)
    order.push_back(std::stoi((*it)[2]));
  // Object 3 comes last, after every page has been written.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 3}));
  EXPECT_NE(sink.bytes.find("/Kids [ 8 0 R 11 0 R 14 0 R ]\n"), std::string::npos);
  EXPECT_NE(sink.bytes.find("/MediaBox [ 0 0 842 595 ]\n"), std::string::npos);
  expectXrefPointsAtObjects(sink.bytes, 16);
  EXPECT_TRUE(test::qpdfCleanBytes(sink.bytes, "three_empty_pages.pdf"));
}

TEST_F(WriterFixture, OffsetsCountTheImageBytesAndRawLines) {
  // An image of several copy blocks, holding LF and CR bytes that must be
  // copied unchanged and counted.
  const std::string jpeg = test::fixtureBytes("logo_rgb_200x120.jpg");
  // The image must be larger than several 2048-byte blocks, and MemoryPdfFiles hands it over 1000
  // bytes per read, so the copy is made in many pieces.
  ASSERT_GT(jpeg.size(), 10 * 2048u);
  ASSERT_NE(jpeg.find('\n'), std::string::npos);
  ASSERT_NE(jpeg.find('\r'), std::string::npos);
  PdfWriter pdf = writer(true, jpeg);
  pdf.pdfWriteHead("Orv");
  auto start = pdf.pdfBeginPage();
  // The pdfWriteRaw calls add no line end, and only pdfWriteLine ends the line, so "(ab)'" makes a
  // single line.
  pdf.pdfWriteRaw("(a");
  pdf.pdfWriteRaw("b");
  pdf.pdfWriteLine(")'");
  pdf.pdfEndPage(start);
  pdf.pdfWriteTail();
  // The writer's own byte count must match the bytes that reach the sink, including the raw JPEG.
  EXPECT_EQ(pdf.bytesWritten(), static_cast<std::int64_t>(sink.bytes.size()));
  EXPECT_NE(sink.bytes.find("/Length " + std::to_string(jpeg.size()) + ">>\nstream\n" + jpeg + "\nendstream\nendobj\n"),
            std::string::npos);
  expectXrefPointsAtObjects(sink.bytes, 10);
  EXPECT_TRUE(test::qpdfCleanBytes(sink.bytes, "big_image.pdf"));
}

TEST_F(WriterFixture, ImageObjectFollowsTheJpeg) {
  struct Case {
    const char* what;
    bool showLogo;
    std::string jpeg;
    std::string expected;
  } cases[] = {
      {"logo", true, test::fixtureBytes("logo_rgb_300x100.jpg"),
       "<</Type /XObject\n/Subtype /Image\n/Width 300\n/Height 100\n/ColorSpace /DeviceRGB\n/BitsPerComponent 8\n"
       "/Filter /DCTDecode\n/Length 1777>>\nstream\n"},
      {"placeholder", false, test::placeholderJpeg(),
       "<</Type /XObject\n/Subtype /Image\n/Width 0\n/Height 0\n/ColorSpace /DeviceGray\n/BitsPerComponent 8\n"
       "/Filter /DCTDecode\n/Length 162>>\nstream\n"},
      {"grey logo", true, test::fixtureBytes("logo_gray_120x40.jpg"),
       "/Width 120\n/Height 40\n/ColorSpace /DeviceGray\n/BitsPerComponent 8\n"},
      {"Adobe CMYK logo", true, test::fixtureBytes("logo_cmyk_60x30.jpg"),
       "/Width 60\n/Height 30\n/ColorSpace /DeviceCMYK\n/Decode [1 0 1 0 1 0 1 0]\n/BitsPerComponent 8\n"},
      {"plain CMYK logo", true, test::makeJpeg(60, 30, {test::JpegKind::PlainCmyk}),
       "/ColorSpace /DeviceCMYK\n/BitsPerComponent 8\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All the cases share the fixture's sink, so it is emptied before each one.
    sink.bytes.clear();
    PdfWriter pdf = writer(c.showLogo, c.jpeg);
    pdf.pdfWriteHead("Orv");
    pdf.pdfWriteTail();
    EXPECT_NE(sink.bytes.find(c.expected), std::string::npos) << sink.bytes;
    // The JPEG must be copied unchanged, with object 6 starting right after its stream.
    EXPECT_NE(sink.bytes.find("stream\n" + c.jpeg + "\nendstream\nendobj\n6 0 obj\n"), std::string::npos);
  }
}

TEST_F(WriterFixture, MissingOrBrokenImageEndsTheDocument) {
  files.files.erase("img.jpg");
  // Even with showLogo false, pdfWriteHead opens the image, and the error text is the one built by
  // MemoryPdfFiles::openRead.
  PdfWriter pdf(sink, pdfFiles, PdfDocumentSetup{842, 595, "C:\\Orv\\images\\boleto\\temp.jpg", false, kCreated});
  try {
    pdf.pdfWriteHead("Orv");
    FAIL();
  } catch (const OrvError& e) {
    EXPECT_STREQ(e.what(),
                 "Cannot open file \"C:\\Orv\\images\\boleto\\temp.jpg\". O sistema n\xE3o pode encontrar o arquivo "
                 "especificado");
  }
  // Bytes that are not a JPEG also stop the head with an OrvError.
  PdfWriter broken = writer(true, "<html>Not Found</html>");
  EXPECT_THROW(broken.pdfWriteHead("Orv"), OrvError);
}

TEST_F(WriterFixture, TextObjects) {
  PdfWriter pdf = writer(false);
  pdf.pdfText("a(b)c\\d", false, TextRotation::None, 10, 18);
  // The x below works out to 582.47 pt, the same value the writer prints, so the bold flag does
  // not move the text.
  const double c = mmToPt(0.13) * 22 * 5, m = 5 * 4.33;
  // Leading blanks and the tab are dropped, and so are the trailing blank and control byte, which
  // leaves "12345".
  pdf.pdfText("  \t12345 \x01", true, TextRotation::None, ptToMm(42 + 571.56 - (c - m) / 2 - m), 18);
  // Up rotation writes a Tm matrix of 0 1 -1 0, and y = 0 mm is placed at the page top, 595 pt.
  // The bytes above 0x7F go out without escaping.
  pdf.pdfText("S\xE3o Jos\xE9", false, TextRotation::Up, 0, 0);
  pdf.pdfText("x", false, TextRotation::Down, 25.4, 25.4);
  // Text waits in the writer's buffer, and pdfWriteTail flushes it to the sink.
  EXPECT_EQ(sink.bytes, "");  // still in the writer's buffer
  pdf.pdfWriteTail();
  // Text positions use two decimals: 10 mm gives 28.35 pt, and y = 18 mm gives 595 - 51.02 =
  // 543.98.
  EXPECT_EQ(sink.bytes.substr(0, sink.bytes.find("3 0 obj")),
            "BT 28.35 543.98 Td (a\\(b\\)c\\\\d) Tj ET\n"
            "BT 582.47 543.98 Td (12345) Tj ET\n"
            "BT 0.00 1.00 -1.00 0.00 0.00 595.00 Tm (S\xE3o Jos\xE9) Tj ET\n"
            "BT 0.00 -1.00 1.00 0.00 72.00 523.00 Tm (x) Tj ET\n");
}

TEST_F(WriterFixture, Rectangles) {
  PdfWriter pdf = writer(false);
  const double r = mmToPt(0.13);
  // The y of 6 mm becomes 595 - 17.0079 = 577.9921, and the height of -10 mm becomes -28.3465,
  // both with up to four decimals.
  pdf.pdfRect("F", ptToMm(42 + 571.56 - r * 22 * 5), 6, 2 * r, -10);
  // "FD" and "DF" both give fill and stroke, "B".
  pdf.pdfRect("FD", 0, 0, 10, 10);
  pdf.pdfRect("DF", 0, 0, 10, 10);
  // 2.1166666 mm is 6.0000 pt, which is cut back to 6.00.
  pdf.pdfRect("S", 25.4, 25.4, 2.1166666, 1);
  // An empty style strokes, just as "S" does.
  pdf.pdfRect("", 0, 0, 1, 1);
  pdf.pdfWriteTail();
  EXPECT_EQ(sink.bytes.substr(0, sink.bytes.find("3 0 obj")),
            "573.0246 577.9921 2.0892 -28.3465 re f\n"
            "0.00 595.00 28.3465 28.3465 re B\n"
            "0.00 595.00 28.3465 28.3465 re B\n"
            "72.00 523.00 6.00 2.8346 re S\n"
            "0.00 595.00 2.8346 2.8346 re S\n");
}

}  // namespace
}  // namespace orv::pdf
