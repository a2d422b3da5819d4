// "Imprimir" through the printer ports: dialog, layout choice, copies, jobs,
// and what stops it before or while a job is drawn.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/base/errors.h"
#include "core/printing/graphic_print.h"
#include "core/printing/logo_bitmap.h"
#include "printing/graphic_fakes.h"
#include "support/fakes.h"

namespace orv {
namespace {

using test::JobPrinters;
using test::MemoryFiles;
using test::MemorySettings;

// Reads a test data file under ORV_TEST_DATA/printing whole, in binary mode, so bitmap bytes reach
// the parser unchanged.
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(ORV_TEST_DATA) + "/printing/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Keeps busy, idle and progress texts in one ordered list, so a test can see that busy comes first
// and idle last. The busy flag shows whether a failed print left the view busy.
class RecordingView : public GraphicPrintView {
 public:
  std::vector<std::string> events;
  bool busy = false;
  void beginBusy() override {
    busy = true;
    events.push_back("busy");
  }
  void endBusy() noexcept override {
    busy = false;
    events.push_back("idle");
  }
  void progress(const std::string& text) override { events.push_back(text); }
};

// Fresh state for one print. It is the fixture's base and is also built anew inside loops, so each
// case starts clean. The stored graphic printer Laser is index 0 while index 1 is current, so
// tests can see the stored printer chosen before the dialog.
struct PrintRig {
  PrintRig() {
    printers.names = {"Laser", "Matrix"};
    printers.current = 1;
    // 2970 by 2100 pixels over 297 by 210 mm is 10 pixels per mm, at 254 dpi, with offsets 50 and
    // 40. So 6 mm down is 6 × 10 − 40 = 20 pixels.
    printers.metrics = {2970, 2100, 297, 210, 254, 50, 40};
    settings.set("grafica", "Laser");
    profile.inputPath = "C:\\Down\\REL0001#0099ABC[1].orvweb";
    profile.logoPath = "C:\\Orv\\images\\boleto\\ABC0099.bmp";
    files.files[profile.logoPath] = fixture("logo_24bit_40x20.bmp");
    // Seventy lines fill two pages in the landscape layout, which is why the dialog offers pages 1
    // to 2.
    for (int i = 1; i <= 70; ++i) text.push_back("linha " + std::to_string(i));
  }

  // Makes the next dialog confirm. From and to only matter when all is false. A test that never
  // calls this leaves the dialog to cancel.
  void answer(int copies, bool all = true, int from = 0, int to = 0) {
    platform::PrintDialogResult r;
    r.confirmed = true;
    r.copies = copies;
    r.allPages = all;
    r.fromPage = from;
    r.toPage = to;
    printers.dialogAnswer = r;
  }

  // Rebuilds the views from text on every run, so a test may edit text first. The views stay valid
  // only while text is untouched. 96 is the dpi that the point size is read at, per the font
  // comment in the first test.
  void run(bool chkLogo = true) {
    lines.assign(text.begin(), text.end());
    GraphicPrintContext ctx{printers, settings, files, view, 96};
    FilePrint2CmdExecute(profile, chkLogo, lines, ctx, image);
  }

  JobPrinters printers;
  MemorySettings settings;
  MemoryFiles files;
  RecordingView view;
  ReportProfile profile;
  LogoImage image;
  std::vector<std::string> text;
  std::vector<std::string_view> lines;
};

// Mixing in PrintRig lets each test reach the fakes and answer() directly.
class GraphicPrintTest : public ::testing::Test, public PrintRig {};

TEST_F(GraphicPrintTest, ThreeCopiesAreThreeJobsOnTheStoredPrinterInLandscape) {
  answer(3);
  run();
  ASSERT_EQ(printers.dialogsShown.size(), 1u);
  const auto& req = printers.dialogsShown[0];
  EXPECT_TRUE(req.pageRange);
  EXPECT_EQ(req.minPage, 1);
  EXPECT_EQ(req.maxPage, 2);
  EXPECT_EQ(req.fromPage, 1);
  EXPECT_EQ(req.toPage, 2);
  EXPECT_EQ(printers.currentAtDialog, 0);
  EXPECT_EQ(printers.orientationAtDialog, platform::Orientation::Landscape);

  // Three copies become three jobs, each with the printer's copy count at 1, rather than one job
  // with copies set.
  ASSERT_EQ(printers.jobs.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& job = *printers.jobs[i];
    EXPECT_EQ(job.title, "Impressao orvPC");
    EXPECT_TRUE(job.ended);
    EXPECT_EQ(job.sheets, 2);
    EXPECT_EQ(printers.copiesAtJob[i], 1);
    EXPECT_EQ(printers.orientationAtJob[i], platform::Orientation::Landscape);
    // 10 points at 96 dpi = 8 pt cell; at 254 dpi 28.2 pixels.
    EXPECT_EQ(job.canvas.calls.front(), "font courier new 28");
  }
  // The print writes the chosen size back into the profile: 10 here, 17 for a portrait report.
  EXPECT_EQ(profile.printFontSize, 10);
  EXPECT_EQ(printers.jobs[0]->canvas.calls[2], "text 100 150 linha 1");
  EXPECT_EQ(view.events.front(), "busy");
  EXPECT_EQ(view.events.back(), "idle");
  // Progress text names the copy and the page; this is the last copy's last page.
  EXPECT_NE(std::find(view.events.begin(), view.events.end(), "Imprimindo c\xF3pia 3 de 3, p\xE1gina 2"),
            view.events.end());
}

// No answer was set, so the dialog cancels and the view never even turns busy.
TEST_F(GraphicPrintTest, CancelPrintsNothing) {
  run();
  EXPECT_TRUE(printers.jobs.empty());
  EXPECT_TRUE(view.events.empty());
}

// This lower-case name is still taken as a portrait report: portrait page, size 17, and no bitmap
// call although a logo is available.
TEST_F(GraphicPrintTest, PortraitReportDrawsLargerTypeWithoutLogo) {
  profile.inputPath = "C:\\Down\\por0001.orvweb";
  profile.logoAvailable = true;
  answer(1);
  run();
  ASSERT_EQ(printers.jobs.size(), 1u);
  EXPECT_EQ(printers.orientationAtJob[0], platform::Orientation::Portrait);
  EXPECT_EQ(profile.printFontSize, 17);
  const auto& calls = printers.jobs[0]->canvas.calls;
  EXPECT_EQ(calls[0], "font courier new 46");  // 13 pt at 254 dpi = 45.86
  EXPECT_EQ(calls[2], "text 0 0     linha 1");
  for (const auto& c : calls) EXPECT_EQ(c.rfind("bitmap", 0), std::string::npos);
}

// Annotation 0 carries the barcode digits and only page 1 is printed, so one sheet holds the logo,
// the bars and the text.
TEST_F(GraphicPrintTest, LogoAndBarcodeAreDrawnOnTheCanvas) {
  profile.logoAvailable = true;
  profile.lineAnnotations[0] = "12345";
  answer(1, false, 1, 1);
  run();
  ASSERT_EQ(printers.jobs.size(), 1u);
  const auto& calls = printers.jobs[0]->canvas.calls;
  // 40x20 scaled to Z = 100 pixels: 200 x 100, centred over the block, as
  // wide as the longest line ("linha 10"), which it overhangs.
  const int block = 10 * 8;
  // Here block − 200 is negative, so the logo starts left of the text: 100 + (80 − 200) / 2 = 40.
  EXPECT_EQ(calls[2], "bitmap " + std::to_string(100 + (block - 200) / 2) + " 20 200 100 of 40x20");
  EXPECT_EQ(image.width, 200);
  EXPECT_EQ(image.height, 100);
  // Bars from 6 mm down to 16 mm; 68 modules of 4 pixels end at the block's right end.
  EXPECT_EQ(calls[3], "rect " + std::to_string(100 + block - 68 * 4) + " 20 " +
                          std::to_string(100 + block - 68 * 4 + 8) + " 120");
  EXPECT_NE(std::find(calls.begin(), calls.end(), "line 180 150"), calls.end());
  EXPECT_EQ(printers.jobs[0]->sheets, 1);
}

TEST_F(GraphicPrintTest, AllPagesPrintsPastTheEstimate) {
  // With DC4 the estimate counts 80 lines a page after ESC "0" and never
  // meets it; the layout's 81 does.
  profile.flagDC4 = true;
  text.clear();
  for (int i = 1; i <= 200; ++i) text.push_back("l" + std::to_string(i));
  // The 81st line starts with ESC "0". The literal is split so the hex escape does not take the 0
  // as a further digit.
  text[80] =
      "\x1B"
      "0l81";
  answer(1);
  run();
  // The dialog's range comes from the estimate, one page, yet printing all pages still draws three
  // sheets.
  EXPECT_EQ(printers.dialogsShown[0].maxPage, 1);
  ASSERT_EQ(printers.jobs.size(), 1u);
  EXPECT_EQ(printers.jobs[0]->sheets, 3);
  // The last drawn text ends with l200, so nothing past the estimate is dropped.
  EXPECT_EQ(printers.jobs[0]->canvas.calls.back().substr(printers.jobs[0]->canvas.calls.back().size() - 4), "l200");
}

// Each case spoils a fresh rig and expects its exact message, with no job started and the view not
// left busy. The portrait case shows that the logo file is still checked when no logo is drawn.
// The barcode case checks annotation 68, on the last page, before any job starts.
TEST_F(GraphicPrintTest, WhatCannotBePrintedStopsBeforeAnyJob) {
  struct Case {
    const char* name;
    std::function<void(PrintRig&)> spoil;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"logo missing", [](PrintRig& t) { t.files.files.erase(t.profile.logoPath); },
       "N\xE3o foi poss\xEDvel carregar o logotipo \"C:\\Orv\\images\\boleto\\ABC0099.bmp\". O arquivo n\xE3o foi "
       "encontrado"},
      {"logo not a bitmap, portrait report",
       [](PrintRig& t) {
         t.files.files[t.profile.logoPath] = "\xFF\xD8\xFF\xE0 not a bitmap";
         t.profile.inputPath = "C:\\Down\\PO3x.orvweb";
       },
       "N\xE3o foi poss\xEDvel carregar o logotipo \"C:\\Orv\\images\\boleto\\ABC0099.bmp\". O arquivo n\xE3o \xE9 um "
       "bitmap v\xE1lido"},
      {"barcode with letters", [](PrintRig& t) { t.profile.lineAnnotations[68] = "12A4"; },
       "O c\xF3"
       "digo de barras \"12A4\" tem caracteres que n\xE3o s\xE3o d\xEDgitos e n\xE3o pode ser impresso"},
      {"printer gone", [](PrintRig& t) { t.printers.refuseJob = true; },
       "N\xE3o foi poss\xEDvel iniciar a impress\xE3o em Laser"},
  };
  for (const Case& c : cases) {
    PrintRig t;
    // logoAvailable makes the logo load, so the logo cases reach their check.
    t.profile.logoAvailable = true;
    t.answer(2);
    c.spoil(t);
    try {
      t.run();
      // Reached only when run() returned without throwing.
      ADD_FAILURE() << c.name;
    } catch (const OrvError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.name;
    }
    EXPECT_TRUE(t.printers.jobs.empty()) << c.name;
    EXPECT_FALSE(t.view.busy) << c.name;
  }
}

// The bad barcode sits on page 1 and only page 2 is printed, so it is never checked and the job
// goes ahead.
TEST_F(GraphicPrintTest, ABarcodeOutOfRangeIsNotChecked) {
  profile.lineAnnotations[0] = "not digits";  // page 1
  answer(1, false, 2, 2);
  run();
  EXPECT_EQ(printers.jobs.size(), 1u);
}

// A failing new page aborts the first copy's job and no second job starts. A failing end reports
// its own message and still leaves the view idle.
TEST_F(GraphicPrintTest, PrinterFailureWhileDrawingAbortsTheJobAndStops) {
  printers.failNewPage = true;
  answer(2);
  EXPECT_THROW(run(), OrvError);
  ASSERT_EQ(printers.jobs.size(), 1u);
  EXPECT_TRUE(printers.jobs[0]->aborted);

  PrintRig t;
  t.printers.failEnd = true;
  t.answer(2);
  try {
    t.run();
    ADD_FAILURE();
  } catch (const OrvError& e) {
    EXPECT_EQ(std::string(e.what()), "Erro ao finalizar a impress\xE3o em Laser");
  }
  EXPECT_EQ(t.printers.jobs.size(), 1u);
  EXPECT_FALSE(t.view.busy);
}

// parseBmp reads 24-bit files stored bottom-up or top-down, and refuses truncated, short and
// compressed data.
TEST(LogoBitmap, ReadsBottomUpAndTopDownFiles) {
  platform::DeviceIndependentBitmap dib;
  const std::string bmp = fixture("logo_24bit_40x20.bmp");
  ASSERT_TRUE(parseBmp(bmp, dib));
  EXPECT_EQ(dib.width, 40);
  EXPECT_EQ(dib.height, 20);
  EXPECT_EQ(dib.bitsPerPixel, 24);
  // 40 pixels × 3 bytes = 120, already a multiple of 4, so rows carry no padding.
  const std::size_t stride = 120;
  // Bottom-up: the red top row is the last one.
  EXPECT_EQ(dib.bits[19 * stride + 2], 0xFF);
  EXPECT_EQ(dib.bits[19 * stride + 0], 0);

  std::string topDown = bmp;
  const std::int32_t h = -20;
  // Offset 22 is the height field: 14 file-header bytes, then the 4-byte info size and the 4-byte
  // width. A negative height marks a top-down file, and the height still comes back as 20.
  std::memcpy(&topDown[22], &h, 4);
  ASSERT_TRUE(parseBmp(topDown, dib));
  EXPECT_EQ(dib.height, 20);
  EXPECT_EQ(dib.bits[0 * stride + 2], 0xFF);  // the first stored row is now the top one

  // A file one byte short of its pixels fails, and so does one cut inside the header.
  EXPECT_FALSE(parseBmp(bmp.substr(0, bmp.size() - 1), dib));  // truncated pixels
  EXPECT_FALSE(parseBmp(bmp.substr(0, 30), dib));
  std::string rle = bmp;
  // Offset 30 is the compression field; the value 1 there is an RLE compression, which is refused.
  rle[30] = 1;
  EXPECT_FALSE(parseBmp(rle, dib));
}

}  // namespace
}  // namespace orv
