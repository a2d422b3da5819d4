/*
 * Tests raw printing to matrix printers. matrixBytes ends each report line with CR LF. printMatrix
 * checks the file name, picks the stored "matricial" printer, and shows the dialog in landscape
 * with one copy. It then sends one RAW spooler job per copy through MatrixPrintPorts and reports
 * progress through the status callback. The fixture's spooler logs every step, so tests can see
 * each job's calls and what was closed after a failure. printFileNow sends a file's lines the same
 * way.
 */
#include "core/printing/matrix_print.h"

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "printing/printing_fakes.h"
#include "support/fakes.h"

namespace orv {
namespace {

using platform::Orientation;

// Control bytes, form feeds and high bytes pass untouched. Only CR LF is appended to each line, so
// an empty line becomes a bare CR LF. The true flag turns each underscore into a hyphen. Literals
// are split where a hex escape would otherwise run into the next letter.
TEST(MatrixBytes, EveryLineEndsWithCrLfAndNothingIsAdded) {
  std::vector<std::string_view> report = {
      "\x1B"
      "E_TOTAL_",
      "",
      "a\x0C"
      "b\xE3_"};
  EXPECT_EQ(matrixBytes(report, false),
            "\x1B"
            "E_TOTAL_\r\n\r\na\x0C"
            "b\xE3_\r\n");
  EXPECT_EQ(matrixBytes(report, true),
            "\x1B"
            "E-TOTAL-\r\n\r\na\x0C"
            "b\xE3-\r\n");
  // An empty report yields no bytes, not even a line end.
  EXPECT_EQ(matrixBytes({}, true), "");
}

class FilePrintTest : public ::testing::Test {
 protected:
  FilePrintTest() {
    // The stored matrix printer is index 1 while index 0 is current, so tests can see the switch
    // made before the dialog.
    printers.names = {"Laser", "Matrix", "Label"};
    printers.current = 0;
    ini.set("matricial", "Matrix");
  }
  // The fake dialog applies the printer and the copies when confirmed; the default index 1 keeps
  // the stored printer.
  void confirm(int copies, int printer = 1) {
    platform::PrintDialogResult r;
    r.confirmed = true;
    r.printerIndex = printer;
    r.copies = copies;
    printers.dialogAnswer = r;
  }
  void print(const std::string& path = "C:\\orvtra\\REL0001#0099ABC[1].orvweb", bool noUnderscore = false) {
    printMatrix(path, report, noUnderscore, ports);
  }
  // Turns a missing error into the text "(no error)", so the comparison fails with a readable
  // value.
  std::string printError() {
    try {
      print();
    } catch (const OrvError& e) {
      return e.what();
    }
    return "(no error)";
  }

  test::FakePrinters printers;
  test::RecordingSpooler spooler;
  test::MemorySettings ini;
  test::ScriptedUi ui;
  std::vector<std::string> statusTexts;
  // The status callback collects every status text, including the empty one that clears it.
  MatrixPrintPorts ports{printers, spooler, ini, ui, [this](const std::string& s) { statusTexts.push_back(s); }};
  // A text line and a form feed; each becomes its own line ending in CR LF.
  std::vector<std::string_view> report = {"LINHA_1", "\x0C"};
};

// The printer starts in portrait with 4 copies. The dialog still sees landscape and one copy, and
// 3 copies come out as 3 jobs of 7 steps each, 21 calls.
TEST_F(FilePrintTest, OneRawJobPerCopyOnTheStoredPrinterInLandscape) {
  printers.orient = Orientation::Portrait;
  printers.copyCount = 4;
  confirm(3);
  print();
  EXPECT_EQ(printers.currentAtDialog, 1);
  EXPECT_EQ(printers.copiesAtDialog, 1);
  EXPECT_EQ(printers.orientationAtDialog, Orientation::Landscape);
  ASSERT_EQ(printers.dialogsShown.size(), 1u);
  EXPECT_FALSE(printers.dialogsShown[0].pageRange);
  ASSERT_EQ(spooler.jobs.size(), 3u);
  for (const auto& job : spooler.jobs) {
    EXPECT_EQ(job.device, "Matrix");
    EXPECT_EQ(job.documentName, "Impress\xE3o orvPC");
    EXPECT_EQ(job.dataType, "RAW");
    EXPECT_EQ(job.bytes, "LINHA_1\r\n\x0C\r\n");
  }
  std::vector<std::string> oneJob = {"open", "startDoc", "startPage", "write", "endPage", "endDoc", "close"};
  EXPECT_EQ(std::vector<std::string>(spooler.calls.begin(), spooler.calls.begin() + 7), oneJob);
  EXPECT_EQ(spooler.calls.size(), 21u);
  EXPECT_EQ(statusTexts, (std::vector<std::string>{"Enviando dados para o spool ...", ""}));
  EXPECT_TRUE(ui.messages.empty());
}

// Printer 2, chosen in the dialog, receives the job with underscores swapped, yet the stored name
// stays.
TEST_F(FilePrintTest, UnderscoreOptionAndThePrinterChosenInTheDialog) {
  confirm(1, 2);
  print("C:\\orvtra\\REL1.orvweb", true);
  ASSERT_EQ(spooler.jobs.size(), 1u);
  EXPECT_EQ(spooler.jobs[0].device, "Label");
  EXPECT_EQ(spooler.jobs[0].bytes, "LINHA-1\r\n\x0C\r\n");
  EXPECT_EQ(ini.get("matricial"), "Matrix") << "a dialog choice is not stored";
}

// findPrinter is case-sensitive, so stored "matrix" matches nothing and the dialog opens on
// whatever is current, index 2.
TEST_F(FilePrintTest, UnknownStoredPrinterOpensTheDialogOnTheCurrentOne) {
  ini.set("matricial", "matrix");
  printers.current = 2;
  print();
  EXPECT_EQ(printers.currentAtDialog, 2);
}

// With no answer the dialog cancels and no spooler step runs, but the status line is still
// cleared.
TEST_F(FilePrintTest, CancelSendsNothing) {
  print();
  EXPECT_EQ(printers.dialogsShown.size(), 1u);
  EXPECT_TRUE(spooler.calls.empty());
  EXPECT_EQ(statusTexts.back(), "");
}

// These names, in upper, lower or mixed case, are refused with an error box on the main window
// before any dialog or spooler call.
TEST_F(FilePrintTest, PortraitReportsAreRefusedBeforeTheDialog) {
  for (const char* name : {"POR0001#0099ABC[1].orvweb", "po2x.orvweb", "Po3.orvweb"}) {
    SCOPED_TRACE(name);
    ui.messages.clear();
    confirm(1);
    print(std::string("C:\\orvtra\\") + name);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Arquivo espec\xED"
              "fico para impressoras gr\xE1"
              "ficas.");
    EXPECT_EQ(ui.messages[0].caption, "orvPC");
    EXPECT_EQ(ui.messages[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(ui.messages[0].owner, platform::MsgOwner::MainWindow);
  }
  EXPECT_TRUE(printers.dialogsShown.empty());
  EXPECT_TRUE(spooler.calls.empty());
  EXPECT_EQ(statusTexts.back(), "");
}

// Copy 2 of 3 fails at one step; skipping the first job's 7 calls leaves the failed job's calls.
// Steps opened before the failure are undone in reverse. A failed open closes nothing, a failed
// startDoc only closes the printer, a failed startPage also ends the document, and from write on
// the whole sequence runs. startDoc through write give the send message, the end steps the close
// message, and no third copy is tried.
TEST_F(FilePrintTest, EveryFailureEndsWhatWasOpenedAndStopsTheCopies) {
  const std::string sendFailed = "Erro ao mandar dados para impressora.";
  const std::string closeFailed = "Erro ao fechar impressora.";
  const std::vector<std::string> wholeJob = {"open", "startDoc", "startPage", "write", "endPage", "endDoc", "close"};
  struct Case {
    const char* step;
    std::string message;
    std::vector<std::string> callsOfFailedJob;
  } cases[] = {
      {"open", "N\xE3o foi poss\xEDvel abrir a impressora.", {"open"}},
      {"startDoc", sendFailed, {"open", "startDoc", "close"}},
      {"startPage", sendFailed, {"open", "startDoc", "startPage", "endDoc", "close"}},
      {"write", sendFailed, wholeJob},
      {"endPage", closeFailed, wholeJob},
      {"endDoc", closeFailed, wholeJob},
      {"close", closeFailed, wholeJob},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    // A fresh spooler per case, so jobs and calls hold only this case.
    spooler = test::RecordingSpooler{};
    spooler.failStep = c.step;
    spooler.failInJob = 2;
    statusTexts.clear();
    confirm(3);
    EXPECT_EQ(printError(), c.message);
    EXPECT_EQ(spooler.jobs.size(), 2u) << "no copy after the failing one";
    EXPECT_EQ(std::vector<std::string>(spooler.calls.begin() + 7, spooler.calls.end()), c.callsOfFailedJob);
    EXPECT_FALSE(spooler.anythingOpen());
    EXPECT_EQ(statusTexts.back(), "");
  }
}

// The file's lines, ended by CR LF or a bare LF, each come out ending in CR LF, the last line
// included. Other bytes and underscores are kept, and a null status callback is accepted.
TEST(PrintFileNow, DirectPrintSendsTheFileAsItIs) {
  test::FakePrinters printers;
  printers.names = {"Matrix"};
  platform::PrintDialogResult ok;
  ok.confirmed = true;
  ok.printerIndex = 0;
  printers.dialogAnswer = ok;
  test::RecordingSpooler spooler;
  test::MemorySettings ini;
  test::ScriptedUi ui;
  test::MemoryFiles files;
  files.files["C:\\d\\IMP123.txt"] =
      "\x10"
      "CODE\r\n\x11\r\n\x1B@ITEM_1\n\x0C";
  MatrixPrintPorts ports{printers, spooler, ini, ui, nullptr};
  printFileNow("C:\\d\\IMP123.txt", files, false, ports);
  ASSERT_EQ(spooler.jobs.size(), 1u);
  EXPECT_EQ(spooler.jobs[0].bytes,
            "\x10"
            "CODE\r\n\x11\r\n\x1B@ITEM_1\r\n\x0C\r\n");
}

}  // namespace
}  // namespace orv
