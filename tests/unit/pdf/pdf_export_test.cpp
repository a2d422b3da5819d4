/*
 * Tests exportPdf and the naming helpers it uses. The fixture puts an in-memory file system, a PDF
 * file layer, a recording shell and a recording view into a PdfExportContext with a fixed creation
 * date. The shared log then shows the steps in order: make C:\\orvtra if missing, copy the input
 * to a .txt there, delete an older PDF, go busy, write, go idle, delete the copy. Other tests
 * cover text size, the logo choice, a PDF held open elsewhere, and failures that must leave the
 * view idle with no copy or partial PDF behind.
 */
#include "core/pdf/pdf_export.h"

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/pdf/report_to_pdf.h"
#include "pdf/pdf_fakes.h"
#include "pdf/pdf_tools.h"

namespace orv::pdf {
namespace {

const std::string kExe = "C:\\Orv\\orvpc.exe";
const std::string kPlaceholder = "C:\\Orv\\images\\boleto\\temp.jpg";
const std::string kInput = "D:\\Downloads\\Relatorio[1].orvweb";
const std::string kTxt = "C:\\orvtra\\relatorio.txt";
const std::string kPdf = "C:\\orvtra\\relatorio.pdf";

TEST(PdfExportNames, BaseName) {
  // Expected names are lowercased ASCII with surrounding spaces trimmed, .orvweb and "csv"
  // removed, and [1], [2] or a trailing [3] dropped. rel[10] keeps its brackets, and accented
  // capitals stay as they are.
  struct Case {
    const char* input;
    const char* base;
  } cases[] = {
      {"D:\\Downloads\\Relatorio[1].orvweb", "relatorio"},
      {"C:\\x\\ABCcsvX.ORVWEB", "abcx"},
      {"C:\\x\\a.txt.orvweb", "a.txt"},
      {"C:\\x\\ POR0001#0099ABC[2].orvweb ", "por0001#0099abc"},
      {"C:\\x\\REL\xC1T\xD3RIO.orvweb", "rel\xC1t\xD3rio"},  // accented capitals stay
      {"C:\\x\\csv .orvweb[3]", ""},
      {"C:\\x\\rel[10].orvweb", "rel[10]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(pdfBaseName(c.input), c.base);
  }
}

// Size 7 by default, 6 with DC1 or DC3, and 5 with DC4; DC4 wins when all three are set.
TEST(PdfExportNames, TextSizeFromTheFlags) {
  struct Case {
    bool dc1, dc3, dc4;
    int size;
  } cases[] = {{false, false, false, 7},
               {true, false, false, 6},
               {false, true, false, 6},
               {false, false, true, 5},
               {true, true, true, 5}};
  for (const auto& c : cases) {
    ReportProfile p;
    p.flagDC1 = c.dc1;
    p.flagDC3 = c.dc3;
    p.flagDC4 = c.dc4;
    EXPECT_EQ(pdfTextSizeFor(p), c.size);
  }
}

TEST(PdfExportNames, LogoNameAndImagePath) {
  // The name is the file name without folder or four-character extension; inputs too short for
  // that give an empty string.
  EXPECT_EQ(pdfLogoName("C:\\Orv\\images\\boleto\\ABC0099.bmp"), "ABC0099");
  EXPECT_EQ(pdfLogoName(""), "");
  EXPECT_EQ(pdfLogoName("x.b"), "");
  // When available, the path uses the lowercased name; otherwise it is temp.jpg, whatever the
  // name.
  EXPECT_EQ(pdfImagePath("C:\\Orv\\", "ABC0099", true), "C:\\Orv\\images\\boleto\\abc0099.jpg");
  EXPECT_EQ(pdfImagePath("C:\\Orv\\", "ABC0099", false), "C:\\Orv\\images\\boleto\\temp.jpg");
  EXPECT_EQ(pdfImagePath("C:\\Orv\\", "", false), "C:\\Orv\\images\\boleto\\temp.jpg");
}

struct ExportFixture : ::testing::Test {
  test::MemoryFiles files;
  test::MemoryPdfFiles pdfFiles{files};
  test::ScriptedUi ui;
  test::RecordingShell shell;
  test::RecordingView view;
  // The fixed date lets the PDF header be compared byte for byte, where it appears as
  // D:20240102030405.
  PdfExportContext ctx{files,        shell, ui, pdfFiles, view, kExe, [] { return PdfDateTime{2024, 1, 2, 3, 4, 5}; },
                       steadyClock()};
  ReportProfile profile;
  std::vector<std::string_view> mmo;

  ExportFixture() {
    // The view writes busy and idle into the file log, so one list shows file steps and view
    // events in order.
    view.sharedLog = &files.log;
    files.files[kPlaceholder] = test::placeholderJpeg();
    profile.inputPath = kInput;
    files.files[kInput] =
        "\x10"
        "12345\r\nlinha 1\r\nlinha 2\r\n";
    mmo = {"linha 1", "linha 2"};
  }
  void run(bool chkLogo = true) { exportPdf(profile, chkLogo, mmo, ctx); }
};

TEST_F(ExportFixture, WritesThePdfBesideTheCopyAndOpensIt) {
  run();
  EXPECT_EQ(files.log, (std::vector<std::string>{"mkdir C:\\orvtra", "copy " + kInput + " -> " + kTxt, "busy", "idle",
                                                 "delete " + kTxt}));
  EXPECT_EQ(files.files.count(kTxt), 0u) << "the copy is removed";
  ASSERT_EQ(files.files.count(kPdf), 1u);
  const std::string& pdf = files.files[kPdf];
  EXPECT_EQ(pdf.rfind("%PDF-1.1\n1 0 obj\n<<\n/CreationDate (D:20240102030405)\n", 0), 0u);
  EXPECT_NE(pdf.find("(12345) Tj ET"), std::string::npos);
  // Size 7 is written as 7.2 with a leading of 8; size 5 gives 5.2 and 6, as the flag test shows.
  EXPECT_NE(pdf.find("/F1 7.2 Tf\n"), std::string::npos);
  // With no logo the image object still appears, with zero width and height.
  EXPECT_NE(pdf.find("/Width 0\n/Height 0\n"), std::string::npos);
  EXPECT_EQ(shell.opened, (std::vector<std::string>{kPdf}));
  // The single page reports one of one at 100 percent.
  EXPECT_EQ(view.progressTexts.back(), "1/1 (100.00 %)");
  EXPECT_EQ(view.busyDepth, 0);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(test::qpdfCleanBytes(pdf, "export.pdf"));
}

TEST_F(ExportFixture, ExistingDirectoryAndOldPdf) {
  // With the folder present no mkdir is logged, and the old PDF is deleted before the busy state
  // begins.
  files.dirs.insert("C:\\orvtra");
  files.files[kPdf] = "old";
  run();
  EXPECT_EQ(files.log, (std::vector<std::string>{"copy " + kInput + " -> " + kTxt, "delete " + kPdf, "busy", "idle",
                                                 "delete " + kTxt}));
  EXPECT_NE(files.files[kPdf], "old");
}

TEST_F(ExportFixture, CopyNamedAfterTheFirstExtension) {
  // The copy is named from the part before the first extension plus .txt, while the PDF takes
  // pdfBaseName's result, a.pdf.
  profile.inputPath = "C:\\x\\a.txt.orvweb";
  files.files[profile.inputPath] = "linha\r\n";
  run();
  EXPECT_EQ(files.log[1], "copy C:\\x\\a.txt.orvweb -> C:\\orvtra\\a.txt.txt");
  EXPECT_EQ(shell.opened, (std::vector<std::string>{"C:\\orvtra\\a.pdf"}));
  EXPECT_EQ(files.files.count("C:\\orvtra\\a.pdf"), 1u);
}

TEST_F(ExportFixture, FlagsOfEachReportChooseItsTextSize) {
  profile.flagDC4 = true;
  run();
  EXPECT_NE(files.files[kPdf].find("/F1 5.2 Tf\n1 0 0 1 42 543 Tm\n6 TL\n"), std::string::npos);
  profile.flagDC4 = false;
  run();
  EXPECT_NE(files.files[kPdf].find("/F1 7.2 Tf\n1 0 0 1 42 543 Tm\n8 TL\n"), std::string::npos);
}

TEST_F(ExportFixture, LogoOnlyWhenAvailableAndChosen) {
  const std::string logo = "C:\\Orv\\images\\boleto\\abc0099.jpg";
  files.files[logo] = test::fixtureBytes("logo_gray_120x40.jpg");
  profile.logoPath = "C:\\Orv\\images\\boleto\\ABC0099.bmp";
  struct Case {
    bool available, chosen, drawn;
  } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.available) + std::to_string(c.chosen));
    profile.logoAvailable = c.available;
    pdfFiles.log.clear();
    run(c.chosen);
    const std::string& pdf = files.files[kPdf];
    EXPECT_EQ(pdf.find("/I1 Do Q") != std::string::npos, c.drawn);
    EXPECT_EQ(pdf.find("/Width 120\n/Height 40\n/ColorSpace /DeviceGray\n") != std::string::npos, c.drawn);
    // The run reads the logo JPEG when it draws it and the placeholder otherwise.
    EXPECT_NE(std::find(pdfFiles.log.begin(), pdfFiles.log.end(), "read " + (c.drawn ? logo : kPlaceholder)),
              pdfFiles.log.end());
  }
}

TEST_F(ExportFixture, PdfInUseShowsTheMessageAndOpensTheOldOne) {
  files.files[kPdf] = "held open";
  pdfFiles.inUse.insert(kPdf);
  run();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, pdfInUseMessage(kPdf));
  EXPECT_EQ(view.events, (std::vector<std::string>{"busy", "idle"}));
  EXPECT_EQ(files.files.count(kTxt), 0u);
  // The delete is tried (Windows refuses it for a file held open); nothing is written.
  EXPECT_EQ(files.log[2], "delete " + kPdf);
  // No entry starting with "create" means no PDF was begun.
  for (const auto& l : pdfFiles.log) EXPECT_EQ(l.rfind("create", 0), std::string::npos) << l;
  // The existing PDF is still opened for the user.
  EXPECT_EQ(shell.opened, (std::vector<std::string>{kPdf}));
}

TEST_F(ExportFixture, ErrorsUndoTheBusyStateAndRemoveTheCopy) {
  struct Case {
    const char* what;
    std::function<void(ExportFixture&)> arrange;
    const char* message;
  } cases[] = {
      {"placeholder missing", [](ExportFixture& f) { f.files.files.erase(kPlaceholder); },
       "Cannot open file \"C:\\Orv\\images\\boleto\\temp.jpg\". O sistema n\xE3o pode encontrar o arquivo "
       "especificado"},
      {"barcode with a letter",
       [](ExportFixture& f) {
         f.files.files[kInput] =
             "\x10"
             "12x45\r\nlinha 1\r\n";
       },
       "O c\xF3"
       "digo de barras \"12x45\" tem caracteres que n\xE3o s\xE3o d\xEDgitos e n\xE3o pode ser impresso"},
      {"PDF not writable", [](ExportFixture& f) { f.files.readOnly.insert(kPdf); },
       "Cannot create file \"C:\\orvtra\\relatorio.pdf\". Acesso negado"},
      {"disk full", [](ExportFixture& f) { f.files.capacity = 10; },
       "Cannot create file \"C:\\orvtra\\relatorio.pdf\". Espa\xE7o insuficiente no disco"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one fixture, so the input, placeholder, log, read-only set and capacity are
    // reset each time.
    files.files[kPlaceholder] = test::placeholderJpeg();
    files.files[kInput] =
        "\x10"
        "12345\r\nlinha 1\r\n";
    files.log.clear();
    files.readOnly.clear();
    files.capacity = SIZE_MAX;
    view.events.clear();
    c.arrange(*this);
    try {
      run();
      ADD_FAILURE() << "no error";
    } catch (const OrvError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    // The view returns to idle even when the export throws.
    EXPECT_EQ(view.events, (std::vector<std::string>{"busy", "idle"}));
    EXPECT_EQ(view.busyDepth, 0);
    EXPECT_EQ(files.log.back(), "delete " + kTxt);
    EXPECT_EQ(files.files.count(kTxt), 0u);
    EXPECT_EQ(files.files.count(kPdf), 0u) << "no half-written PDF";
    // Neither the final PDF nor a .part file may remain after a failed write.
    EXPECT_EQ(files.files.count(kPdf + ".part"), 0u);
    EXPECT_TRUE(shell.opened.empty());
  }
}

// The copy fails before the busy state begins, so no view events are recorded and nothing is
// opened.
TEST_F(ExportFixture, UnwritableTransferDirectorySaysSo) {
  files.readOnly.insert(kTxt);
  try {
    run();
    FAIL() << "no error";
  } catch (const OrvError& e) {
    EXPECT_STREQ(e.what(), "N\xE3o foi poss\xEDvel copiar o arquivo para C:\\orvtra\\relatorio.txt");
  }
  EXPECT_TRUE(view.events.empty());
  EXPECT_TRUE(shell.opened.empty());
}

}  // namespace
}  // namespace orv::pdf
