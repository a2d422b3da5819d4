/*
 * Runs reportToPdf against in-memory fakes and checks the PDF it writes by pulling out each page's
 * content stream and the text lines each stream shows with the ' operator. Each test uses a
 * Conversion. Its report() writes the copy file with CR LF line ends and builds the line list the
 * job points at. Its convert() then runs the job, expects success with no .part file left, and
 * returns the length-checked page streams. Other tests call pdfPrePass directly on a StringSource
 * over the copy's bytes to check line measuring and the page-to-barcode map. Still others call
 * progressText and pdfTargetPath on fixed inputs.
 */
#include "core/pdf/report_to_pdf.h"

#include <gtest/gtest.h>

#include <regex>

#include "core/base/errors.h"
#include "core/pdf/pdf_number_format.h"
#include "pdf/pdf_fakes.h"
#include "pdf/pdf_tools.h"

namespace orv::pdf {
namespace {

// These are the copy the job reads, the PDF it writes, the image every job starts with, and a 300
// by 100 RGB logo fixture. kTarget is what pdfTargetPath gives for kCopy.
const std::string kCopy = "C:\\orvtra\\rel.txt";
const std::string kTarget = "C:\\orvtra\\rel.pdf";
const std::string kPlaceholder = "C:\\Orv\\images\\boleto\\temp.jpg";
const std::string kLogo = "C:\\Orv\\images\\boleto\\abc0099.jpg";

// These are the size-7 page-stream pieces the tests expect: the opening state, the text block
// start at 42,543 with 8-point leading, and the text matrix and ET that close a page.
const std::string kPrologue7 = "2 J\n0.57 w\nBT /F1 8.00 Tf ET\n";
const std::string kTextStart7 = "BT\n/F1 7.2 Tf\n1 0 0 1 42 543 Tm\n8 TL\n";
const std::string kPageEnd = "1 0 0 1 446 555 Tm\nET\n";

std::string repeat(char c, size_t n) { return std::string(n, c); }

// The content streams of the pages, in page order, each checked against the
// /Length its length object gives.
std::vector<std::string> pageStreams(const std::string& pdf) {
  std::vector<std::string> out;
  // Matches a stream object whose /Length is an indirect reference. Group 1 is the stream's object
  // number; group 2 is the number of the object that holds the length.
  std::regex head("\n([0-9]+) 0 obj\n<<\n/Length ([0-9]+) 0 R\n>>\nstream\n");
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), head); it != std::sregex_iterator(); ++it) {
    const size_t start = static_cast<size_t>(it->position() + it->length());
    const size_t end = pdf.find("endstream\nendobj\n", start);
    // Everything between the header and endstream is the stream, including the newline before
    // endstream, and its size must equal the length object's value.
    std::string stream = pdf.substr(start, end - start);
    const std::string lengthObj = "\n" + (*it)[2].str() + " 0 obj\n";
    // The length object is searched for after the stream. std::stoul reads the number at the start
    // of its body and stops at the newline.
    const size_t at = pdf.find(lengthObj, end);
    EXPECT_EQ(std::stoul(pdf.substr(at + lengthObj.size())), stream.size()) << "object " << (*it)[1];
    out.push_back(std::move(stream));
  }
  return out;
}

// The text lines a stream shows with the ' operator, unescaped.
std::vector<std::string> shownLines(const std::string& stream) {
  std::vector<std::string> out;
  size_t pos = 0;
  // A shown line starts right after a newline with an opening parenthesis and ends with a closing
  // parenthesis, a quote and a newline.
  while ((pos = stream.find("\n(", pos)) != std::string::npos) {
    size_t end = stream.find(")'\n", pos);
    std::string raw = stream.substr(pos + 2, end - pos - 2), text;
    // A backslash is dropped and the byte after it is kept, so an escaped parenthesis or backslash
    // comes back as the plain character.
    for (size_t i = 0; i < raw.size(); ++i) text += raw[i] == '\\' ? raw[++i] : raw[i];
    out.push_back(text);
    // end + 2 is the newline after the closing quote, which the next search needs as the leading
    // newline of the next shown line.
    pos = end + 2;
  }
  return out;
}

// One conversion's files, ports and job.
struct Conversion {
  test::MemoryFiles files;
  // Declared after files, so files is already built when pdfFiles is given it.
  test::MemoryPdfFiles pdfFiles{files};
  test::ScriptedUi ui;
  test::RecordingProgress progress;
  test::SteppingClock clock;
  // lines holds views into lineStore, so the two change only together, as report() does, and
  // lineStore must stay alive while the job reads the lines.
  std::vector<std::string> lineStore;
  std::vector<std::string_view> lines;
  ReportPdfJob job;

  Conversion() {
    // The placeholder must exist even without a logo. The error case that erases it expects
    // reportToPdf to fail on opening it.
    files.files[kPlaceholder] = test::placeholderJpeg();
    files.files[kLogo] = test::fixtureBytes("logo_rgb_300x100.jpg");
    job.txtPath = kCopy;
    job.imagePath = kPlaceholder;
    job.created = {2024, 5, 6, 7, 8, 9};
  }

  /// The report file copy is `file` (CR LF lines); the report text is
  /// `report`, or the file's lines without the barcode lines.
  void report(const std::vector<std::string>& file, std::optional<std::vector<std::string>> report = {}) {
    std::string bytes;
    for (const auto& l : file) bytes += l + "\r\n";
    files.files[kCopy] = bytes;
    // With no explicit report text, every line starting with the barcode byte is left out. Empty
    // lines are kept, and the empty() check keeps l[0] from being read on an empty string.
    if (!report) {
      report.emplace();
      for (const auto& l : file)
        if (l.empty() || l[0] != '\x10') report->push_back(l);
    }
    // The strings are copied first and the views are built over the copies, so no view points into
    // the caller's vector.
    lineStore = *report;
    lines.assign(lineStore.begin(), lineStore.end());
    job.lines = &lines;
  }

  std::vector<std::string> convert() {
    // Each conversion must succeed, leave no .part file, and write its pages under kTarget.
    EXPECT_TRUE(reportToPdf(job, pdfFiles, ui, progress, clock.fn()));
    EXPECT_EQ(files.files.count(kTarget + ".part"), 0u);
    return pageStreams(files.files[kTarget]);
  }
};

// Gives TEST_F bodies Conversion's members directly. Tests that need several fresh setups build
// their own Conversion instead.
struct ReportFixture : ::testing::Test, Conversion {};

TEST_F(ReportFixture, WorkedExampleBarcodeAndDigits) {
  // The line right after a barcode line is skipped by the measuring.
  report(
      {"\x10"
       "12345",
       "title", repeat('A', 132), "second line"});
  auto pages = convert();
  ASSERT_EQ(pages.size(), 1u);
  const std::string& p = pages[0];
  // The page opens with the size-7 prologue and a filled rectangle. The last rectangle is followed
  // by the digits placed with Td, and then the text block starts.
  ASSERT_EQ(p.rfind(kPrologue7 + "573.0246 577.9921 2.0892 -28.3465 re f\n", 0), 0u) << p;
  EXPECT_NE(p.find("re f\nBT 582.47 543.98 Td (12345) Tj ET\n" + kTextStart7), std::string::npos) << p;
  // The newline count pins the page: 3 prologue lines, 19 lines up to the digits, the Td line, 4
  // text-start lines, 3 shown lines and 2 end lines.
  EXPECT_EQ(std::count(p.begin(), p.end(), '\n'), 3 + 19 + 1 + 4 + 3 + 2);
  EXPECT_EQ(p.substr(p.size() - kPageEnd.size()), kPageEnd);
  // The barcode line itself is not shown. The line after it is shown, though the measuring skipped
  // it.
  EXPECT_EQ(shownLines(p), (std::vector<std::string>{"title", repeat('A', 132), "second line"}));
  EXPECT_TRUE(test::qpdfCleanBytes(files.files[kTarget], "worked_example.pdf"));
}

TEST_F(ReportFixture, LogoAndRuleOfThe300By100Example) {
  report({repeat('-', 132)});
  job.showLogo = true;
  job.imagePath = kLogo;
  auto pages = convert();
  ASSERT_EQ(pages.size(), 1u);
  // At 132 characters of 4.33 points, the rule runs from 42.00 to 42 + 571.56 = 613.56. The 300 by
  // 100 logo is drawn 75 by 25 points, keeping its 3:1 shape.
  EXPECT_EQ(pages[0], kPrologue7 +
                          "q 75.00 0 0 25.00  290.28 550 cm /I1 Do Q\n"
                          "0 0 0 RG\n"
                          "42.00 542 m 613.56 542 l S\n" +
                          kTextStart7 + "(" + repeat('-', 132) + ")'\n" + kPageEnd);
  const std::string& pdf = files.files[kTarget];
  // The image object carries the JPEG's own pixel size and colour space.
  EXPECT_NE(pdf.find("/Width 300\n/Height 100\n/ColorSpace /DeviceRGB\n"), std::string::npos);
  EXPECT_TRUE(test::qpdfCleanBytes(pdf, "logo_example.pdf"));
}

TEST_F(ReportFixture, EmptyReportIsOnePageWithPrologueAndEnd) {
  report({});
  auto pages = convert();
  ASSERT_EQ(pages.size(), 1u);
  // With no lines, the page is just prologue, text start and end. Progress still ends at 100 % for
  // 0 of 0.
  EXPECT_EQ(pages[0], kPrologue7 + kTextStart7 + kPageEnd);
  EXPECT_EQ(progress.texts.back(), "0/0 (100.00 %)");
  EXPECT_TRUE(test::qpdfCleanBytes(files.files[kTarget], "empty_report.pdf"));
}

TEST_F(ReportFixture, TextSizesSetFontLeadingAndLinesPerPage) {
  struct Case {
    int size;
    const char* font;
    const char* leading;
    int pageLines;
    double charWidth;
  } cases[] = {
      {7, "/F1 7.2 Tf", "8 TL", 65, 4.33}, {6, "/F1 6.2 Tf", "7 TL", 74, 3.72}, {5, "/F1 5.2 Tf", "6 TL", 84, 3.11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // pageLines + 1 lines, so exactly one spills onto page two. The first line has 100 characters,
    // so the rule ends at 42 + 100 × charWidth; for size 6 that is 42 + 372 = 414.00.
    std::vector<std::string> file(static_cast<size_t>(c.pageLines) + 1, "x");
    file[0] = repeat('x', 100);
    report(file);
    job.pdfTextSize = c.size;
    job.showLogo = true;
    job.imagePath = kLogo;
    auto pages = convert();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find(std::string(c.font) + "\n1 0 0 1 42 543 Tm\n" + c.leading + "\n"), std::string::npos);
    EXPECT_EQ(shownLines(pages[0]).size(), static_cast<size_t>(c.pageLines));
    EXPECT_EQ(shownLines(pages[1]).size(), 1u);
    EXPECT_NE(pages[0].find("42.00 542 m " + format0_00(42 + 100 * c.charWidth) + " 542 l S"), std::string::npos);
  }
}

using Page = std::vector<std::string>;

Page repeated(size_t n, const std::string& line) { return Page(n, line); }

Page numbered(const std::string& prefix, int n) {
  Page out;
  for (int i = 0; i < n; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

// Appends b to a copy of a, to build case pages from pieces.
Page operator+(Page a, const Page& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Each case lists the copy's lines and what each page shows. Form-feed-only lines break pages and
// vanish. Text before a form feed ends a page and text after it starts the next. A form feed among
// the last two lines breaks nothing and is just removed. A filled 65-line page followed by a break
// or the end gives no empty page.
TEST_F(ReportFixture, PagesBreakAtFormFeedsAndAfter65Lines) {
  struct Case {
    const char* what;
    Page file;
    std::vector<Page> pages;  // the lines each page shows
  } cases[] = {
      {"form-feed lines break pages and are not written",
       {"a", "b", "\f", "c", "d", "e"},
       {{"a", "b"}, {"c", "d", "e"}}},
      {"a form feed in the last two lines is dropped and the line written",
       {"a", "b", "c\f", "\fd"},
       {{"a", "b", "c", "d"}}},
      {"no empty page after the report", {"a", "\f", "\f"}, {{"a", "", ""}}},
      {"text around a form feed is kept like a printer would",
       {"one", "before\fafter", "two", "\ftop", "end\f", "three", "x", "y"},
       {{"one", "before"}, {"after", "two"}, {"top", "end"}, {"three", "x", "y"}}},
      {"text after a form feed counts on the new page: 64 more lines fill it",
       Page{"a\fb"} + numbered("l", 64) + Page{"next", "z"},
       {{"a"}, Page{"b"} + numbered("l", 64), {"next", "z"}}},
      {"no empty page between the 65th line and a form feed",
       repeated(65, "x") + Page{"\f", "y", "z", "w"},
       {repeated(65, "x"), {"y", "z", "w"}}},
      {"131 lines", repeated(131, "x"), {repeated(65, "x"), repeated(65, "x"), {"x"}}},
      {"no empty page after a report that fills its last page",
       repeated(130, "x"),
       {repeated(65, "x"), repeated(65, "x")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    report(c.file);
    std::vector<Page> shown;
    // Each page stream is reduced to its shown lines, so pages compare as lists of text.
    for (const std::string& stream : convert()) shown.push_back(shownLines(stream));
    EXPECT_EQ(shown, c.pages);
  }
}

TEST_F(ReportFixture, SpecialCharactersAreEscapedAndAccentsKept) {
  report({"(a) \\ b", "S\xC3O JOS\xC9 \x80 10%"});
  auto pages = convert();
  // Parentheses and backslashes gain a backslash. Bytes above 127 and the percent sign pass into
  // the string unchanged.
  EXPECT_NE(pages[0].find("\n(\\(a\\) \\\\ b)'\n(S\xC3O JOS\xC9 \x80 10%)'\n"), std::string::npos);
}

// Page 1 of the copy holds the barcode line, the skipped line after it and 64 more, so the 65-line
// count moves the rest of the 70 to page 2. The form feeds then start pages 3 to 6; page 3's blank
// barcode gives no entry and page 6 has none.
TEST_F(ReportFixture, BarcodesAreKeyedByThePagesOfTheCopy) {
  std::vector<std::string> file = {
      "\x10"
      "111",
      "p1"};
  for (int i = 0; i < 70; ++i) file.push_back("p1 or p2");  // the copy's count breaks after 65 lines
  file.push_back("\f");
  file.push_back(
      "\x10"
      "  \t");  // blank: page 3 gets none
  file.push_back("p3");
  file.push_back("\f");
  file.push_back(
      "\x10"
      "444");
  file.push_back("p4");
  file.push_back(
      "\x10"
      "445");  // the later one on the same page wins
  file.push_back("p4 again");
  file.push_back("\f");
  file.push_back(
      "\x10"
      "555");
  file.push_back(
      "\x10"
      "556");  // follows a barcode line: not taken
  file.push_back("p5");
  file.push_back("\f");
  file.push_back("p6");
  file.push_back("end");
  report(file);
  // Blocks of 7 bytes split lines and CR LF pairs across reads.
  test::StringSource copy(files.files[kCopy], 7);
  PdfPrePass pre = pdfPrePass(copy, 65);
  EXPECT_EQ(pre.pageBarcodes, (std::map<int, std::string>{{1, "111"}, {4, "445"}, {5, "555"}}));
}

// A blank barcode line on the same page as 123 removes that page's entry rather than being
// ignored, so the map ends up empty.
TEST_F(ReportFixture, ABlankBarcodeLineRemovesThePagesBarcode) {
  report(
      {"\x10"
       "123",
       "a", "\x10", "b", "c"});
  test::StringSource copy(files.files[kCopy]);
  EXPECT_TRUE(pdfPrePass(copy, 65).pageBarcodes.empty());
}

TEST_F(ReportFixture, PagesWithoutAnEntryGetNoBarcode) {
  report(
      {"\x10"
       "12345",
       "page one", "x", "\f", "page two", "y", "\f",
       "\x10"
       "678",
       "page three", "z"});
  auto pages = convert();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_NE(pages[0].find("(12345) Tj ET"), std::string::npos);
  // Page two has no entry, so neither a bar rectangle nor a digits line is drawn on it.
  EXPECT_EQ(pages[1].find(" re f\n"), std::string::npos);
  EXPECT_EQ(pages[1].find(" Tj ET"), std::string::npos);
  EXPECT_NE(pages[2].find("(678) Tj ET"), std::string::npos);
}

// When the last two lines start with a form feed they are left out of the measuring, giving 2 in
// the first such case. A third form-feed line before them is still measured (51), as is the one
// before an empty last line.
TEST_F(ReportFixture, PrePassMeasuresTheCopyAndDropsTrailingFormFeeds) {
  struct Case {
    const char* what;
    std::string bytes;
    long longest;
  } cases[] = {
      {"CR LF", "abc\r\nabcdef\r\n", 6},
      {"lone CR and LF", "abc\rabcdefg\nab", 7},
      {"two trailing form-feed lines", "ab\r\n\f" + repeat(' ', 50) + "\r\n\f" + repeat(' ', 40) + "\r\n", 2},
      {"only the last two", "ab\r\n\f" + repeat(' ', 50) + "\r\n\fx\r\n\fy\r\n", 51},
      {"an empty last line stops the dropping", "ab\r\n\f" + repeat(' ', 50) + "\r\n\r\n", 51},
      {"the line after a barcode line is not measured",
       "\x10"
       "1\r\n" +
           repeat('z', 80) + "\r\nab\r\n",
       2},
      {"barcode lines are measured", "\x10" + repeat('1', 30) + "\r\nab\r\ncd\r\n", 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One-byte blocks, three-byte blocks and a single read must all give the same length.
    for (size_t block : {size_t(1), size_t(3), SIZE_MAX}) {
      test::StringSource copy(c.bytes, block);
      EXPECT_EQ(pdfPrePass(copy, 65).maxLineLength, c.longest);
    }
  }
}

TEST_F(ReportFixture, CrLfSplitAcrossReadBlocksIsOneBreak) {
  std::string bytes;
  // These are 3000 pairs of a barcode line and a text line. Each pair counts only its barcode
  // line, so 3000 lines make 46 full pages plus a 47th with 10 lines, each page with a barcode.
  for (int i = 0; i < 3000; ++i) bytes += "\x10" + std::to_string(i) + "\r\nline\r\n";
  // Blocks of 1 or 7 bytes split some CR from its LF. Taken as two breaks, the empty lines in
  // between would change the counting and the pages.
  for (size_t block : {size_t(1), size_t(2), size_t(7), size_t(4096)}) {
    SCOPED_TRACE(block);
    test::StringSource copy(bytes, block);
    PdfPrePass pre = pdfPrePass(copy, 65);
    // 2 lines per barcode, the text line skipped: 65 counted lines a page.
    EXPECT_EQ(pre.pageBarcodes.size(), 3000u / 65 + 1);
  }
}

TEST_F(ReportFixture, ALineLongerThanEveryReadIsMeasuredWhole) {
  // 8 MB without a line break, read in blocks of 1000 bytes: the line's
  // length is summed over the blocks (its speed is the PDF benchmark's).
  std::string bytes(8 << 20, 'x');
  test::StringSource copy(bytes, 1000);
  // 8 << 20 is 8,388,608, the whole file as one line.
  EXPECT_EQ(pdfPrePass(copy, 65).maxLineLength, 8 << 20);
}

TEST_F(ReportFixture, TargetInUseShowsTheMessageAndWritesNothing) {
  report({"a"});
  files.files[kTarget] = "the old one";
  pdfFiles.inUse.insert(kTarget);
  // An in-use target makes reportToPdf return false after one error message. The old file stays,
  // and the PDF port logs no create call.
  EXPECT_FALSE(reportToPdf(job, pdfFiles, ui, progress, clock.fn()));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "O arquivo C:\\orvtra\\rel.pdf est\xE1 em uso.\n\r N\xE3o foi poss\xEDvel criar o arquivo PDF");
  EXPECT_EQ(ui.messages[0].caption, "orvPC");
  EXPECT_EQ(ui.messages[0].icon, platform::MsgIcon::Error);
  EXPECT_EQ(files.files[kTarget], "the old one");
  for (const auto& l : pdfFiles.log) EXPECT_EQ(l.rfind("create", 0), std::string::npos) << l;
}

// Each case starts a fresh Conversion with 200000 lines and breaks one input. It expects OrvError
// with exactly this text, and neither the target nor its .part file left.
TEST_F(ReportFixture, ErrorsLeaveNoFileUnderTheTargetsName) {
  struct Case {
    const char* what;
    std::function<void(Conversion&)> arrange;
    const char* message;
  } cases[] = {
      {"placeholder missing", [](Conversion& f) { f.files.files.erase(kPlaceholder); },
       "Cannot open file \"C:\\Orv\\images\\boleto\\temp.jpg\". O sistema n\xE3o pode encontrar o arquivo "
       "especificado"},
      {"logo is not a JPEG",
       [](Conversion& f) {
         f.job.showLogo = true;
         f.job.imagePath = kLogo;
         f.files.files[kLogo] = "<html><body>404</body></html>";
       },
       "A imagem \"C:\\Orv\\images\\boleto\\abc0099.jpg\" n\xE3o \xE9 um arquivo JPEG v\xE1lido"},
      {"logo cut off",
       [](Conversion& f) {
         f.job.showLogo = true;
         f.job.imagePath = kLogo;
         // Only the first 900 bytes of the logo are kept, so the JPEG ends early.
         f.files.files[kLogo].resize(900);
       },
       "A imagem JPEG \"C:\\Orv\\images\\boleto\\abc0099.jpg\" est\xE1 incompleta"},
      {"barcode with a letter",
       [](Conversion& f) {
         // The barcode is on page 2 of the copy and holds a letter.
         f.report({"a", "\f",
                   "\x10"
                   "12B45",
                   "b", "c"});
       },
       "O c\xF3"
       "digo de barras \"12B45\" tem caracteres que n\xE3o s\xE3o d\xEDgitos e n\xE3o pode ser impresso"},
      {"copy missing", [](Conversion& f) { f.files.files.erase(kCopy); },
       "Cannot open file \"C:\\orvtra\\rel.txt\". O sistema n\xE3o pode encontrar o arquivo especificado"},
      {"target not writable", [](Conversion& f) { f.files.readOnly.insert(kTarget); },
       "Cannot create file \"C:\\orvtra\\rel.pdf\". Acesso negado"},
      {"disk full", [](Conversion& f) { f.files.capacity = 100; },
       "Cannot create file \"C:\\orvtra\\rel.pdf\". Espa\xE7o insuficiente no disco"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Conversion f;
    std::vector<std::string> many(200000, "linha de relat\xF3rio");
    f.report(many);
    c.arrange(f);
    try {
      reportToPdf(f.job, f.pdfFiles, f.ui, f.progress, f.clock.fn());
      ADD_FAILURE() << "no error";
    } catch (const OrvError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(f.files.files.count(kTarget), 0u);
    EXPECT_EQ(f.files.files.count(kTarget + ".part"), 0u);
  }
}

// With 1001 report lines the texts count up to 1000. The 10 ms step yields intermediate texts, 640
// among them, and every text has two decimals.
TEST_F(ReportFixture, ProgressEvery50MsAndAtTheEnd) {
  std::vector<std::string> file(1001, "x");
  report(file);
  clock.step = std::chrono::milliseconds(10);  // every reading of the clock is 10 ms later
  convert();
  ASSERT_GE(progress.texts.size(), 3u);
  EXPECT_EQ(progress.texts.front(), "0/1000 (0.00 %)");
  EXPECT_EQ(progress.texts.back(), "1000/1000 (100.00 %)");
  EXPECT_TRUE(std::find(progress.texts.begin(), progress.texts.end(), "640/1000 (64.00 %)") != progress.texts.end());
  for (const auto& t : progress.texts)
    EXPECT_TRUE(std::regex_match(t, std::regex("[0-9]+/1000 \\([0-9]+\\.[0-9]{2} %\\)"))) << t;

  progress.texts.clear();
  // At 1 µs per clock reading the 50 ms step is not reached, so only the first and final texts are
  // expected.
  clock.step = std::chrono::microseconds(1);
  convert();
  EXPECT_EQ(progress.texts, (std::vector<std::string>{"0/1000 (0.00 %)", "1000/1000 (100.00 %)"}));
}

// The percent is count over total, rounded to two decimals: 1/3 gives 33.33 and 2/3 gives 66.67. 0
// of 0 shows as 100.00 %.
TEST_F(ReportFixture, ProgressTexts) {
  EXPECT_EQ(progressText(40, 200), "40/200 (20.00 %)");
  EXPECT_EQ(progressText(1, 3), "1/3 (33.33 %)");
  EXPECT_EQ(progressText(2, 3), "2/3 (66.67 %)");
  EXPECT_EQ(progressText(0, 0), "0/0 (100.00 %)");
}

// Only the file name is cut, at its first dot, before .pdf is added: a.txt.txt becomes a.pdf while
// a folder named x.txt is left alone. Forward slashes work as separators too.
TEST_F(ReportFixture, TargetPathIsCutAtTheFirstExtensionOfTheFileName) {
  EXPECT_EQ(pdfTargetPath("C:\\orvtra\\rel.txt"), "C:\\orvtra\\rel.pdf");
  EXPECT_EQ(pdfTargetPath("C:\\orvtra\\a.txt.txt"), "C:\\orvtra\\a.pdf");
  EXPECT_EQ(pdfTargetPath("C:\\x.txt\\a.txt"), "C:\\x.txt\\a.pdf");
  EXPECT_EQ(pdfTargetPath("C:\\x.txt\\a.txt.txt"), "C:\\x.txt\\a.pdf");
  EXPECT_EQ(pdfTargetPath("/tmp/x/r.txt"), "/tmp/x/r.pdf");
}

// 100000 lines of 150 characters make a PDF of over 15 MB, yet no single write may exceed 80 KiB.
TEST_F(ReportFixture, OutputIsStreamedInBoundedWrites) {
  std::vector<std::string> file(100000, repeat('y', 150));
  report(file);
  ASSERT_TRUE(reportToPdf(job, pdfFiles, ui, progress, clock.fn()));
  EXPECT_GT(files.files[kTarget].size(), 15000000u);
  EXPECT_LE(files.largestWrite, 80u * 1024);
}

}  // namespace
}  // namespace orv::pdf
