/*
 * Tests printPdfDocument. It copies the input to the same name plus .pdf, runs an external print
 * tool on that copy with a printer name, and then removes the copy. While the tool runs, the
 * process fake saves a snapshot of the copy's contents, so tests can see what the tool received
 * after the copy is gone. The printer comes from the "grafica" setting and must match a listed
 * name exactly; otherwise the current printer is used.
 */
#include "core/documents/pdf_print.h"

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "documents/document_fakes.h"
#include "printing/printing_fakes.h"

namespace orv {
namespace {

constexpr const char* kInput = "C:\\Temp\\PDF0001.orvweb";
constexpr const char* kCopy = "C:\\Temp\\PDF0001.orvweb.pdf";

class PdfPrintTest : public ::testing::Test {
 protected:
  PdfPrintTest() {
    printers.names = {"Default", "Laser 1", "Label"};
    printers.current = 0;
    files.files[kInput] = "%PDF-1.4 document";
    // Runs when the process starts; "(missing)" marks a copy that did not exist at that moment.
    processes.effect = [this] { copyWhileRunning = files.files.count(kCopy) ? files.files[kCopy] : "(missing)"; };
  }

  test::MemoryFiles files;
  test::FakeRemoval removal{files};
  test::FakeProcesses processes;
  test::FakePrinters printers;
  test::MemorySettings ini;
  test::ScriptedUi ui;
  std::string copyWhileRunning;
  PdfPrintPorts ports{files, removal, processes, printers, ini, ui, "C:\\Orv\\"};
};

TEST_F(PdfPrintTest, ToolGetsTheCopyAndTheStoredPrinterAndTheCopyGoesAfterwards) {
  ini.set("grafica", "Laser 1");
  printPdfDocument(kInput, ports);
  ASSERT_EQ(processes.runs.size(), 1u);
  EXPECT_EQ(processes.runs[0].commandLine, "P2P.exe \"C:\\Temp\\PDF0001.orvweb.pdf\" \"Laser 1\"");
  EXPECT_EQ(processes.runs[0].workingDir, "C:\\Orv\\");
  EXPECT_EQ(copyWhileRunning, "%PDF-1.4 document");
  EXPECT_FALSE(files.fileExists(kCopy));
  EXPECT_TRUE(files.fileExists(kInput));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PdfPrintTest, EmptyOrUnknownStoredNameGivesTheDefaultPrinter) {
  // Matching is case-sensitive: "laser 1" does not pick "Laser 1", and an empty or unlisted name
  // falls back to index 0.
  for (const char* stored : {"", "laser 1", "Nenhuma"}) {
    SCOPED_TRACE(stored);
    processes.runs.clear();
    ini.set("grafica", stored);
    printPdfDocument(kInput, ports);
    EXPECT_EQ(processes.runs.at(0).commandLine, "P2P.exe \"C:\\Temp\\PDF0001.orvweb.pdf\" \"Default\"");
  }
}

TEST_F(PdfPrintTest, AnEarlierCopyIsReplaced) {
  // A stale copy is overwritten, so the tool sees the input's bytes rather than the leftover.
  files.files[kCopy] = "left by a failed run";
  printPdfDocument(kInput, ports);
  EXPECT_EQ(copyWhileRunning, "%PDF-1.4 document");
}

// When the tool cannot start, a warning is shown and the copy is left on disk.
TEST_F(PdfPrintTest, ToolThatCannotStartIsReportedAndTheCopyStays) {
  processes.startable = false;
  printPdfDocument(kInput, ports);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "N\xE3o foi poss\xEDvel executar PDFtoPrinter");
  EXPECT_EQ(ui.messages[0].caption, "Erro");
  EXPECT_EQ(ui.messages[0].icon, platform::MsgIcon::Warning);
  EXPECT_TRUE(files.fileExists(kCopy));
  EXPECT_TRUE(files.fileExists(kInput));
}

// A copy that cannot be written throws OrvError naming the destination, and no process is run.
TEST_F(PdfPrintTest, CopyThatCannotBeMadeIsReportedAndTheToolNotStarted) {
  files.readOnly.insert(kCopy);
  try {
    printPdfDocument(kInput, ports);
    ADD_FAILURE() << "no error";
  } catch (const OrvError& e) {
    EXPECT_EQ(std::string(e.what()), "N\xE3o foi poss\xEDvel copiar o arquivo para C:\\Temp\\PDF0001.orvweb.pdf");
  }
  EXPECT_TRUE(processes.runs.empty());
}

}  // namespace
}  // namespace orv
