// Our PDFs as other programs see them: qpdf finds no fault, mutool reads back
// the report's lines, and a barcode scanner reads the page barcodes from a
// 300 dpi rendering.
#include <gtest/gtest.h>

#include <memory>

#include "core/pdf/pdf_export.h"
#include "core/pdf/report_to_pdf.h"
#include "core/viewer/report_loader.h"
#include "native/std_files.h"
#include "pdf/pdf_fakes.h"
#include "pdf/pdf_tools.h"

namespace orv::pdf {
namespace {

namespace fs = std::filesystem;

std::string utf8FromCp1252(std::string_view s) {
  static const char16_t high[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                    0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  std::string out;
  for (unsigned char c : s) {
    char32_t u = c >= 0x80 && c < 0xA0 ? high[c - 0x80] : c;
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

std::vector<std::string> splitLinesOf(const std::string& text) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) nl = text.size();
    out.push_back(text.substr(pos, nl - pos));
    pos = nl + 1;
  }
  return out;
}

using Pages = std::vector<std::vector<std::string>>;

// A report as the web system writes them: title block, rulers, columns with
// accents, brackets and backslashes, page barcodes of odd and even length,
// form-feed lines and one line that holds a form feed between texts. Every
// page fits the 65 lines of the largest text size.
struct Sample {
  std::string bytes;
  Pages pages;  // what each PDF page shows, in UTF-8, written as the report is
};

Sample sampleReport(const std::string& flagLine, int pages) {
  const char* names[] = {"JOS\xC9 DA SILVA", "CONCEI\xC7\xC3O (MATRIZ)",
                         "A\xC7\xDA"
                         "CAR \\ CIA",
                         "M\xDCLLER & FILHOS", "\x80 TAXA \x93IMPORTA\xC7\xC3O\x94"};
  Sample s;
  std::vector<std::pair<int, std::string>> barcodes;
  auto line = [&s](const std::string& text) {
    s.bytes += text + "\r\n";
    s.pages.back().push_back(utf8FromCp1252(text));
  };
  int row = 0;
  for (int p = 1; p <= pages; ++p) {
    s.pages.emplace_back();
    if (p % 2 == 1) {
      barcodes.emplace_back(p, std::string(p % 4 == 1 ? "12345" : "98765432109876543210") + std::to_string(p));
      s.bytes += "\x10" + barcodes.back().second + "\r\n";
    }
    // The flag line is taken only right after a leading barcode line.
    if (p == 1 && !flagLine.empty()) s.bytes += flagLine + "\r\n";
    line("                      RELAT\xD3RIO DE CONHECIMENTOS EMITIDOS - P\xC1GINA " + std::to_string(p));
    line("+------+------------------------------+----------+");
    line("|CODIGO|NOME                          |VALOR     |");
    line("+------+------------------------------+----------+");
    for (int i = 0; i < 30 + p * 4; ++i, ++row) {
      std::string name = names[row % 5];
      name.resize(30, ' ');
      std::string code = std::to_string(100000 + row);
      line("|" + code + "|" + name + "|" + std::string(10 - std::to_string(row * 37).size(), ' ') +
           std::to_string(row * 37) + "|");
    }
    if (p == 2) {
      // The form feed inside the line ends the PDF page there.
      s.bytes += "TOTAL DA P\xC1GINA 2\fTRANSPORTE PARA A P\xC1GINA 3\r\n";
      s.pages.back().push_back(utf8FromCp1252("TOTAL DA P\xC1GINA 2"));
      s.pages.push_back({utf8FromCp1252("TRANSPORTE PARA A P\xC1GINA 3")});
    }
    line("+------+------------------------------+----------+");
    if (p < pages) s.bytes += "\f\r\n";
  }
  // The digits stand above the PDF page that has the copy's page number: the
  // copy has no break inside a line, so from page 3 on they stand one page
  // before the text that follows them in the copy.
  for (const auto& [page, digits] : barcodes)
    s.pages[static_cast<size_t>(page - 1)].insert(s.pages[static_cast<size_t>(page - 1)].begin(), digits);
  return s;
}

struct Converted {
  fs::path pdf;
  PdfPrePass prePass;
  int textSize = 0;
  std::vector<std::string> reportLines;  // the report text, in UTF-8
};

Converted convertFile(const std::string& name, const std::string& bytes, bool logo) {
  Converted c;
  const fs::path txt = test::pdfWorkDir() / (name + ".txt");
  test::writeBytes(txt, bytes);
  c.pdf = test::pdfWorkDir() / (name + ".pdf");

  ReportProfile profile;
  LoadedReport loaded = LoadReportBytes(std::make_shared<const std::string>(bytes), profile, false);
  ReportPdfJob job;
  job.txtPath = txt.string();
  job.imagePath = logo ? std::string(ORV_TEST_DATA) + "/pdf/logo_rgb_300x100.jpg"
                       : std::string(ORV_SOURCE_DIR) + "/resources/images/boleto/temp.jpg";
  job.showLogo = logo;
  job.pdfTextSize = c.textSize = pdfTextSizeFor(profile);
  job.lines = &loaded.report;
  StdPdfFiles files;
  test::ScriptedUi ui;
  test::RecordingProgress progress;
  EXPECT_TRUE(reportToPdf(job, files, ui, progress, steadyClock()));
  EXPECT_FALSE(fs::exists(c.pdf.string() + ".part"));

  {
    auto copy = files.openRead(txt.string());
    c.prePass = pdfPrePass(*copy, pdfLayoutFor(job.pdfTextSize).pageLines);
  }
  for (std::string_view l : loaded.report) c.reportLines.push_back(utf8FromCp1252(l));
  return c;
}

// mutool's text of every page: lines, a blank line between blocks, and a
// form feed after each page. Blank lines carry nothing of the report (an
// empty report line writes no glyph), so they are left out.
std::vector<std::vector<std::string>> mutoolPages(const fs::path& pdf) {
  std::vector<std::vector<std::string>> pages(1);
  test::ToolResult r = test::runTool("mutool draw -q -F txt -o - " + test::shellQuote(pdf.string()), false);
  EXPECT_EQ(r.status, 0) << r.output;
  for (const std::string& line : splitLinesOf(r.output)) {
    if (line == "\f") {
      pages.emplace_back();
    } else if (!line.empty()) {
      pages.back().push_back(line);
    }
  }
  if (pages.back().empty()) pages.pop_back();
  return pages;
}

void expectPagesRead(const Converted& c, const Pages& expected) {
  ASSERT_TRUE(test::toolPresent("mutool", "mupdf-tools"));
  const Pages read = mutoolPages(c.pdf);
  ASSERT_EQ(read.size(), expected.size());
  for (size_t p = 0; p < read.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    EXPECT_EQ(read[p], expected[p]);
  }
}

// For a report whose pages nobody wrote out: every line without a form feed
// is read back, in order.
void expectLinesReadInOrder(const Converted& c) {
  ASSERT_TRUE(test::toolPresent("mutool", "mupdf-tools"));
  std::vector<std::string> read;
  for (const auto& page : mutoolPages(c.pdf)) read.insert(read.end(), page.begin(), page.end());
  auto at = read.begin();
  for (const std::string& line : c.reportLines) {
    if (line.empty() || line.find('\f') != std::string::npos) continue;
    at = std::find(at, read.end(), line);
    ASSERT_NE(at, read.end()) << "not read back in order: " << line;
    ++at;
  }
}

// The symbol holds the text with a "0" in front when its length is odd.
std::string symbolData(const std::string& text) { return text.size() % 2 ? "0" + text : text; }

void expectBarcodesScan(const Converted& c, size_t maxPages) {
  ASSERT_TRUE(test::toolPresent("pdftoppm", "poppler-utils"));
  ASSERT_TRUE(test::toolPresent("zbarimg", "zbar-tools"));
  ASSERT_FALSE(c.prePass.pageBarcodes.empty());
  size_t checked = 0;
  for (const auto& [page, text] : c.prePass.pageBarcodes) {
    if (checked++ == maxPages) break;
    SCOPED_TRACE("page " + std::to_string(page));
    const fs::path png = test::pdfWorkDir() / (c.pdf.stem().string() + "-p" + std::to_string(page));
    // At 300 dpi, only the band at the top of the page where the barcode stands.
    test::ToolResult render = test::runTool("pdftoppm -r 300 -f " + std::to_string(page) + " -l " +
                                            std::to_string(page) + " -x 0 -y 0 -W 3508 -H 300 -singlefile -png " +
                                            test::shellQuote(c.pdf.string()) + " " + test::shellQuote(png.string()));
    ASSERT_EQ(render.status, 0) << render.output;
    test::ToolResult scan =
        test::runTool("zbarimg -q -Sdisable -Scode128.enable " + test::shellQuote(png.string() + ".png"), false);
    EXPECT_EQ(scan.output, "CODE-128:" + symbolData(text) + "\n");
  }
}

TEST(PdfTools, ReportWithLogoAndBarcodes) {
  const Sample sample = sampleReport("", 6);
  Converted c = convertFile("sample_logo", sample.bytes, true);
  EXPECT_TRUE(test::qpdfClean(c.pdf));
  ASSERT_EQ(sample.pages.size(), 7u);
  expectPagesRead(c, sample.pages);
  expectBarcodesScan(c, 3);
}

TEST(PdfTools, EveryTextSize) {
  struct Case {
    const char* name;
    const char* flag;
    int size;
  } cases[] = {{"size7", "", 7}, {"size6_dc1", "\x11", 6}, {"size6_dc3", "\x13", 6}, {"size5_dc4", "\x14", 5}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const Sample sample = sampleReport(k.flag, 4);
    Converted c = convertFile(k.name, sample.bytes, false);
    EXPECT_EQ(c.textSize, k.size);
    EXPECT_TRUE(test::qpdfClean(c.pdf));
    expectPagesRead(c, sample.pages);
    expectBarcodesScan(c, 1);
  }
}

TEST(PdfTools, GreyAndCmykLogosRenderInTheirColours) {
  ASSERT_TRUE(test::toolPresent("pdftoppm", "poppler-utils"));
  struct Case {
    const char* logo;
    int r, g, b;  // colour at the middle of the logo's left edge
  } cases[] = {{"logo_gray_120x40.jpg", 128, 128, 128}, {"logo_cmyk_60x30.jpg", 255, 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.logo);
    const fs::path txt = test::pdfWorkDir() / "logo_colour.txt";
    const std::string line(132, '-');
    test::writeBytes(txt, line + "\r\n");
    std::vector<std::string_view> lines = {line};
    ReportPdfJob job;
    job.txtPath = txt.string();
    job.imagePath = std::string(ORV_TEST_DATA) + "/pdf/" + k.logo;
    job.showLogo = true;
    job.lines = &lines;
    StdPdfFiles files;
    test::ScriptedUi ui;
    test::RecordingProgress progress;
    ASSERT_TRUE(reportToPdf(job, files, ui, progress, steadyClock()));
    const fs::path pdf = test::pdfWorkDir() / "logo_colour.pdf";
    EXPECT_TRUE(test::qpdfClean(pdf));
    // 72 dpi: one pixel a point. The logo is 25 pt high, its bottom at 550,
    // centred over the text block: sample its centre row, a few points in.
    const fs::path ppm = test::pdfWorkDir() / "logo_colour";
    ASSERT_EQ(test::runTool("pdftoppm -r 72 -singlefile " + test::shellQuote(pdf.string()) + " " +
                            test::shellQuote(ppm.string()))
                  .status,
              0);
    const std::string img = test::readBytes(ppm.string() + ".ppm");
    // P6 header: "P6\n842 595\n255\n"
    const size_t header = img.find("255\n") + 4;
    const int width = 842;
    const double contentWidth = 132 * 4.33;
    const double w = 25.0 * (k.logo[5] == 'g' ? 120.0 / 40 : 60.0 / 30);
    const int x = static_cast<int>((contentWidth - w) / 2 + 42 + 3);
    const int y = 595 - 550 - 12;
    const size_t at = header + static_cast<size_t>((y * width + x) * 3);
    ASSERT_LT(at + 2, img.size());
    const int r = static_cast<unsigned char>(img[at]), g = static_cast<unsigned char>(img[at + 1]),
              b = static_cast<unsigned char>(img[at + 2]);
    EXPECT_NEAR(r, k.r, 40);
    EXPECT_NEAR(g, k.g, 40);
    EXPECT_NEAR(b, k.b, 40);
  }
}

TEST(PdfTools, GeneratedWorkloadReport) {
  const fs::path script = fs::path(ORV_SOURCE_DIR) / ".." / "shared" / "tools" / "gen_report.py";
  // The workload generator lives in the shared folder beside the repository
  // (CI has it); a checkout on its own runs the other conversions only.
  if (!fs::exists(script)) GTEST_SKIP() << script << " is missing";
  const fs::path txt = test::pdfWorkDir() / "generated.src";
  test::ToolResult gen = test::runTool("python3 " + test::shellQuote(script.string()) + " --lines 3000 --seed 5 -o " +
                                       test::shellQuote(txt.string()));
  ASSERT_EQ(gen.status, 0) << gen.output;
  Converted c = convertFile("generated", test::readBytes(txt), true);
  EXPECT_TRUE(test::qpdfClean(c.pdf));
  expectLinesReadInOrder(c);
  expectBarcodesScan(c, 2);
}

}  // namespace
}  // namespace orv::pdf
