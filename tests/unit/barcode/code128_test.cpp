/*
 * Tests Code 128 set C at three levels. encodeCode128C turns digit text into symbol values, a
 * check value and bar/space widths; i128c draws those widths on a printer canvas; pdfBarcode128
 * writes them as PDF rectangles. Expected widths are built from named patterns, and one test has
 * an external scanner read a rendered image, so the pattern table is not checked only against
 * itself.
 */
#include "core/barcode/code128.h"

#include <gtest/gtest.h>

#include <numeric>
#include <sstream>

#include "core/barcode/code128_patterns.h"
#include "core/pdf/code128_pdf.h"
#include "core/pdf/pdf_number_format.h"
#include "core/printing/code128_canvas.h"
#include "pdf/pdf_fakes.h"
#include "pdf/pdf_tools.h"

namespace orv::pdf {
namespace {

// Patterns named after the symbols they stand for (ISO/IEC 15417, table 1).
constexpr const char* START_C = "211232";
// Each pattern lists six alternating bar and space widths in modules, starting with a bar; the
// stop pattern has seven.
constexpr const char* C01 = "222122";
constexpr const char* C23 = "312131";
constexpr const char* C45 = "113123";
constexpr const char* CHECK_81 = "121142";
constexpr const char* CHECK_02 = "222221";
constexpr const char* STOP = "2331112";

std::string widthsOf(const Code128Symbol& s) {
  std::string out;
  for (auto w : s.widths) out += static_cast<char>('0' + w);
  return out;
}

TEST(Code128, PatternTableHasTheStandardShape) {
  // Each value below the stop must have six widths totalling 11 modules with an even bar total,
  // and no two values may share a pattern.
  for (int v = 0; v < kCode128Stop; ++v) {
    SCOPED_TRACE(v);
    std::string p = kCode128Patterns[v];
    ASSERT_EQ(p.size(), 6u);
    int modules = 0, bars = 0;
    for (size_t i = 0; i < p.size(); ++i) {
      modules += p[i] - '0';
      if (i % 2 == 0) bars += p[i] - '0';
    }
    EXPECT_EQ(modules, 11);
    EXPECT_EQ(bars % 2, 0) << "bars of a symbol take an even number of modules";
  }
  EXPECT_STREQ(kCode128Patterns[kCode128StartC], START_C);
  EXPECT_STREQ(kCode128Patterns[kCode128Stop], STOP);
  for (int a = 0; a < kCode128Stop; ++a)
    for (int b = a + 1; b < kCode128Stop; ++b) EXPECT_STRNE(kCode128Patterns[a], kCode128Patterns[b]);
}

TEST(Code128, OddTextIsPaddedAndChecked) {
  Code128Symbol s = encodeCode128C("12345");
  // The odd-length text gets a leading zero, so 12345 is read as the pairs 01, 23 and 45; start C
  // is 105 and stop is 106.
  EXPECT_EQ(s.values, (std::vector<int>{105, 1, 23, 45, 81, 106}));
  EXPECT_EQ(s.check, 81);  // (105 + 1*1 + 23*2 + 45*3) mod 103
  EXPECT_EQ(widthsOf(s), std::string(START_C) + C01 + C23 + C45 + CHECK_81 + STOP);
  // Five symbols of 11 modules plus the 13-module stop: 55 + 13 = 68.
  EXPECT_EQ(s.modules, 68);
}

TEST(Code128, EmptyTextIsStartCheckAndStop) {
  Code128Symbol s = encodeCode128C("");
  // With no data the check is 105 mod 103 = 2, and the width is 22 + 13 = 35 modules.
  EXPECT_EQ(s.check, 2);
  EXPECT_EQ(widthsOf(s), std::string(START_C) + CHECK_02 + STOP);
  EXPECT_EQ(s.modules, 35);
}

TEST(Code128, FortyFourDigits) {
  Code128Symbol s = encodeCode128C("12345678901234567890123456789012345678901234");
  EXPECT_EQ(s.values.size(), 25u);
  EXPECT_EQ(s.modules, 277);  // 11 * 24 + 13
}

// Data pairs chosen so that the check lands on each value named; the ones
// from 100 to 102 only ever stand as check values.
struct CheckCase {
  const char* text;
  int check;
};
// For example, 95 gives (105 + 95) mod 103 = 97, and 0050 gives (105 + 0 + 50*2) mod 103 = 102.
constexpr CheckCase kCheckCases[] = {
    {"95", 97}, {"98", 100}, {"99", 101}, {"0050", 102}, {"0049", 100},
    {"01", 3},  {"00", 2},   {"0150", 0}, {"07", 9},     {"1090", 89},
};

TEST(Code128, CheckValues) {
  for (const CheckCase& c : kCheckCases) {
    SCOPED_TRACE(c.text);
    Code128Symbol s = encodeCode128C(c.text);
    EXPECT_EQ(s.check, c.check);
    EXPECT_EQ(s.values[s.values.size() - 2], c.check);
  }
}

// The symbols drawn one above the other, 2 px a module, with quiet zones, as
// a grey-map image.
std::string pgmOf(const std::vector<Code128Symbol>& symbols) {
  // The width in pixels is (widest + 40 quiet modules) * 2. Each symbol takes a 60 px band after a
  // 40 px gap, with one more gap below the last.
  constexpr int kModule = 2, kQuiet = 20, kHeight = 60, kGap = 40;
  int widest = 0;
  for (const auto& s : symbols) widest = std::max(widest, s.modules);
  const int width = (widest + 2 * kQuiet) * kModule;
  const int height = static_cast<int>(symbols.size()) * (kHeight + kGap) + kGap;
  std::string pixels(static_cast<size_t>(width * height), '\xFF');
  int top = kGap;
  for (const auto& s : symbols) {
    int x = kQuiet * kModule;
    bool bar = true;
    for (auto w : s.widths) {
      if (bar)
        for (int y = top; y < top + kHeight; ++y) std::fill_n(pixels.begin() + y * width + x, w * kModule, '\0');
      x += w * kModule;
      bar = !bar;
    }
    top += kHeight + kGap;
  }
  // P5 is the binary grey-map header: width, height and maximum grey 255, followed by one byte per
  // pixel.
  return "P5\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n" + pixels;
}

TEST(Code128, AScannerReadsEveryPairAndEveryCheckValue) {
  // One symbol holds all 100 digit pairs; the others end on the check values
  // above. The scanner knows Code 128 on its own: no table of ours is the oracle.
  ASSERT_TRUE(test::toolPresent("zbarimg", "zbar-tools"));
  std::string pairs;
  for (int v = 0; v < 100; ++v) pairs += std::to_string(v / 10) + std::to_string(v % 10);
  std::vector<Code128Symbol> symbols = {encodeCode128C(pairs)};
  std::vector<std::string> expected = {"CODE-128:" + pairs};
  for (const CheckCase& c : kCheckCases) {
    symbols.push_back(encodeCode128C(c.text));
    expected.push_back(std::string("CODE-128:") + c.text);
  }
  const auto image = test::pdfWorkDir() / "code128_all_pairs.pgm";
  test::writeBytes(image, pgmOf(symbols));
  test::ToolResult scan =
      test::runTool("zbarimg -q -Sdisable -Scode128.enable " + test::shellQuote(image.string()), false);
  std::vector<std::string> read;
  std::istringstream lines(scan.output);
  for (std::string l; std::getline(lines, l);) read.push_back(l);
  // Both lists are sorted so that the order in which the scanner reports symbols does not matter.
  std::sort(read.begin(), read.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(read, expected);
}

TEST(Code128, NonDigitsAreRefused) {
  // A letter, a space, a sign, a byte above ASCII and a hex prefix are each refused.
  for (const char* text : {"12A4", "1 2", "-1", "12345\xB9", "0x10"}) {
    SCOPED_TRACE(text);
    try {
      encodeCode128C(text);
      ADD_FAILURE() << "accepted";
    } catch (const OrvError& e) {
      EXPECT_EQ(std::string(e.what()),
                "O c\xF3"
                "digo de barras \"" +
                    std::string(text) + "\" tem caracteres que n\xE3o s\xE3o d\xEDgitos e n\xE3o pode ser impresso");
    }
  }
}

TEST(I128c, DrawsBarsEndingAtXAndCentresTheText) {
  test::RecordingCanvas canvas;
  test::PrinterPage page;                                    // 6814 px over 288 mm, offset 100 px
  ASSERT_EQ(page.MMtoPixelX(1.4) - page.MMtoPixelX(1), 9);   // module: 0.4 mm
  ASSERT_EQ(page.MMtoPixelX(1.5) - page.MMtoPixelX(1), 11);  // text drop: 0.5 mm
  const int bottom = page.MMtoPixelY(16);
  i128c(canvas, page, 3000, 40, "12345");

  std::vector<std::string> expected = {"brush black", "brush solid", "brush black", "brush solid"};
  // The bars end at x: 68 modules of 9 px make 612 px laid out leftward from 3000, so they start
  // at 2388.
  const int x0 = 3000 - 68 * 9;
  int x = x0;
  bool bar = true;
  for (char d : std::string(START_C) + C01 + C23 + C45 + CHECK_81 + STOP) {
    const int w = (d - '0') * 9;
    if (bar)
      expected.push_back("rect " + std::to_string(x) + ",40," + std::to_string(x + w) + "," + std::to_string(bottom));
    x += w;
    bar = !bar;
  }
  EXPECT_EQ(x, 3000);
  expected.push_back("brush clear");
  // The text is centred over the 612 px of bars; 50 is the width the recording canvas gives five
  // characters.
  expected.push_back("text " + std::to_string(x0 + (612 - 50) / 2) + "," + std::to_string(40 + 21 * 11) + " 12345");
  EXPECT_EQ(canvas.ops, expected);
}

TEST(I128c, WideTextStartsLeftOfTheBars) {
  test::RecordingCanvas canvas;
  canvas.charWidth = 200;
  test::PrinterPage page;
  i128c(canvas, page, 1000, 0, "");  // 35 modules = 315 px; text width 0
  // The text x is the bar start plus half of (bar width minus text width). Empty text gives 685 +
  // 157 = 842. The text 1 is padded to 01, 46 modules, so it gives 586 + (414 - 200) / 2 = 693.
  EXPECT_EQ(canvas.ops.back(), "text " + std::to_string(1000 - 315 + 315 / 2) + ",231 ");
  canvas.ops.clear();
  i128c(canvas, page, 1000, 0, "1");  // "01": 46 modules = 414 px, text 200 px
  EXPECT_EQ(canvas.ops.back(), "text " + std::to_string(1000 - 414 + (414 - 200) / 2) + ",231 1");
}

TEST(I128c, NonDigitTextDrawsNothing) {
  test::RecordingCanvas canvas;
  test::PrinterPage page;
  EXPECT_THROW(i128c(canvas, page, 1000, 0, "12a"), OrvError);
  // The text is checked before anything is drawn, so a refusal leaves the canvas empty.
  EXPECT_TRUE(canvas.ops.empty());
}

struct PdfBarcodeFixture : ::testing::Test {
  test::MemoryFiles files;
  test::MemoryPdfFiles pdfFiles{files};
  test::StringSink sink;
  PdfWriter pdf{sink, pdfFiles, PdfDocumentSetup{842, 595, "img.jpg", false, {}}};

  // Writes the tail and keeps only the bytes before object 3, split into lines for the rectangle
  // checks.
  std::vector<std::string> lines() {
    pdf.pdfWriteTail();
    std::vector<std::string> out;
    std::istringstream in(sink.bytes.substr(0, sink.bytes.find("3 0 obj")));
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
};

TEST_F(PdfBarcodeFixture, HorizontalBarsOfTheWorkedExample) {
  const double r = mmToPt(0.13);
  const double contentWidth = 132 * 4.33;
  pdfBarcode128(pdf, "12345", 10, false, ptToMm(42 + contentWidth - r * 22 * 5), 6, 0.13);
  auto l = lines();
  ASSERT_EQ(l.size(), 19u);  // 3 bars for each of the 5 symbols, 4 in the stop pattern
  EXPECT_EQ(l[0], "573.0246 577.9921 2.0892 -28.3465 re f");
  for (const auto& line : l) {
    // Every bar shares the same top and the same downward height; only x and the width vary.
    EXPECT_NE(line.find(" 577.9921 "), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with(" -28.3465 re f")) << line;
  }
  // The last bar ends 68 modules of about 1.0446 pt after the first began.
  std::istringstream last(l.back());
  double x, y, w;
  last >> x >> y >> w;
  EXPECT_NEAR(x + w - 573.0246, 71.03, 0.01);
  EXPECT_NEAR(x + w, 644.06, 0.01);
}

TEST_F(PdfBarcodeFixture, FortyFourDigitsAreAbout289PointsWide) {
  pdfBarcode128(pdf, "12345678901234567890123456789012345678901234", 10, false, 10, 6, 0.13);
  auto l = lines();
  std::istringstream first(l.front()), last(l.back());
  double x0, x1, y, w;
  first >> x0;
  last >> x1 >> y >> w;
  // 277 modules at about 1.0446 pt each, measured from the first bar's left edge to the last bar's
  // right edge.
  EXPECT_NEAR(x1 + w - x0, 289.3, 0.1);
}

TEST_F(PdfBarcodeFixture, VerticalFormRunsDownThePage) {
  const double r = mmToPt(0.13);
  pdfBarcode128(pdf, "", 10, true, 20, 30, 0.13);
  auto l = lines();
  // Start C, the check and the stop give 3 + 3 + 4 rectangles. In the vertical form each bar has a
  // fixed width across and a negative height running down the page.
  ASSERT_EQ(l.size(), 3u + 3u + 4u);
  // Start C begins with a bar of 2 modules at the top; its second bar begins
  // 2 + 1 modules further down.
  EXPECT_EQ(l[0], "56.6929 509.9606 28.3465 -2.0892 re f");
  EXPECT_EQ(l[1], "56.6929 " + format0_00hh(595 - mmToPt(30 + 3 * r)) + " 28.3465 -1.0446 re f");
}

TEST_F(PdfBarcodeFixture, NonDigitTextWritesNothing) {
  EXPECT_THROW(pdfBarcode128(pdf, "1234x", 10, false, 10, 6, 0.13), OrvError);
  EXPECT_TRUE(lines().empty());
}

}  // namespace
}  // namespace orv::pdf
