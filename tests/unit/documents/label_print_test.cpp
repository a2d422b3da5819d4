/*
 * Tests label printing. DescompactaArquivo force-deletes the old working files, copies the input
 * to barcode.gzip in the program folder and runs gzip there to produce barcode. printLabel reads
 * that file, shows a print dialog unless the input name starts with "bar$" in any case, and stores
 * the chosen printer under "codbarra". It then sends each job through PrintMe while driving a
 * progress view. The fixture wires in-memory fakes into LabelPorts, and processes.effect plays
 * gzip's part.
 */
#include "core/documents/label_print.h"

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/documents/label_jobs.h"
#include "documents/document_fakes.h"
#include "printing/printing_fakes.h"

namespace orv {
namespace {

constexpr const char* kDir = "C:\\Orv\\";
constexpr const char* kBarcode = "C:\\Orv\\barcode";
constexpr const char* kCompressed = "C:\\Orv\\barcode.gzip";
constexpr const char* kInput = "C:\\Users\\ana\\Downloads\\BAR0001.orvweb";
// Two labels: the first has a line that is exactly "N", which becomes "\nN"; with the header and
// markers the file has 8 lines.
const std::string kLabels = "cab\r\n<!--BOL-->\r\nN\r\nP1\r\n<!--EOL-->\r\n<!--BOL-->\r\nA2\r\n<!--EOL-->\r\n";

// Records each call as text, so tests can check order and count.
struct RecordingView : LabelRunView {
  std::vector<std::string> events;
  void setProgressMax(int max) override { events.push_back("max " + std::to_string(max)); }
  void step() override { events.push_back("step"); }
  void pause() override { events.push_back("pause"); }
};

class LabelPrintTest : public ::testing::Test {
 protected:
  LabelPrintTest() {
    printers.names = {"Laser", "Zebra", "Zebra 2"};
    printers.current = 0;  // the system's default
    // Present so the copy into barcode.gzip succeeds.
    files.files[kInput] = "gzip bytes";
    // gzip.exe turns barcode.gzip into barcode.
    processes.effect = [this] {
      files.files.erase(kCompressed);
      files.files[kBarcode] = kLabels;
    };
  }
  // Tests that never call this keep the fake's default answer, and the cancel test relies on it
  // meaning no confirmation.
  void confirm(int printer, int copies, bool collate) {
    platform::PrintDialogResult r;
    r.confirmed = true;
    r.printerIndex = printer;
    r.copies = copies;
    r.collate = collate;
    printers.dialogAnswer = r;
  }
  void run(const std::string& input = kInput) {
    // Passes the decompression result on, as printLabel acts on it.
    Decompression d = DescompactaArquivo(input, ports);
    printLabel(input, d, ports, view);
  }
  std::vector<std::string> jobNames() const {
    std::vector<std::string> names;
    for (const auto& j : spooler.jobs) names.push_back(j.device + ": " + j.documentName);
    return names;
  }

  test::MemoryFiles files;
  test::FakeRemoval removal{files};
  test::FakeProcesses processes;
  test::FakePrinters printers;
  test::RecordingSpooler spooler;
  test::MemorySettings ini;
  test::ScriptedUi ui;
  RecordingView view;
  LabelPorts ports{files, removal, processes, printers, spooler, ini, ui, kDir};
};

// Both working files are force-deleted, barcode first, before the input is copied. The effect
// checks that gzip sees the copied bytes while it runs.
TEST_F(LabelPrintTest, DecompressionReplacesTheWorkingFilesAndRunsGzipInTheProgramFolder) {
  files.files[kBarcode] = "old labels";
  files.files[kCompressed] = "old copy";
  removal.stuck.clear();
  files.log.clear();
  processes.effect = [this] {
    EXPECT_EQ(files.files.at(kCompressed), "gzip bytes");
    files.files[kBarcode] = "x";
  };
  EXPECT_EQ(DescompactaArquivo(kInput, ports), Decompression::Done);
  EXPECT_EQ(files.log, (std::vector<std::string>{"force delete C:\\Orv\\barcode", "force delete C:\\Orv\\barcode.gzip",
                                                 std::string("copy ") + kInput + " -> C:\\Orv\\barcode.gzip"}));
  ASSERT_EQ(processes.runs.size(), 1u);
  EXPECT_EQ(processes.runs[0].commandLine, "gzip.exe -d -f -S .gzip barcode");
  EXPECT_EQ(processes.runs[0].workingDir, kDir);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(LabelPrintTest, GzipThatCannotStartIsReportedOnceAndNothingPrints) {
  processes.startable = false;
  // Only DescompactaArquivo shows a message; printLabel then ends with SilentAbort, so the user is
  // not told twice.
  EXPECT_EQ(DescompactaArquivo(kInput, ports), Decompression::ToolNotStarted);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "N\xE3o foi poss\xEDvel executar gzip");
  EXPECT_EQ(ui.messages[0].caption, "Erro");
  EXPECT_EQ(ui.messages[0].icon, platform::MsgIcon::Warning);
  EXPECT_THROW(printLabel(kInput, Decompression::ToolNotStarted, ports, view), SilentAbort);
  EXPECT_TRUE(printers.dialogsShown.empty());
  EXPECT_TRUE(spooler.jobs.empty());
}

// A barcode that survives a failed force-delete is stale, not fresh, so it still counts as failure
// and old labels never print.
TEST_F(LabelPrintTest, ToolThatLeavesNoFreshFileEndsTheRunWithAMessage) {
  struct Case {
    const char* name;
    bool leftOver;  // an earlier "barcode" that would not be deleted
  } cases[] = {{"no output", false}, {"stale output only", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    files.files.erase(kBarcode);
    if (c.leftOver) {
      files.files[kBarcode] = kLabels;
      // Makes the force-delete fail, so the old file stays.
      removal.stuck = {kBarcode};
    }
    processes.effect = nullptr;  // not a gzip file, truncated, disk full
    Decompression d = DescompactaArquivo(kInput, ports);
    EXPECT_EQ(d, Decompression::Failed);
    try {
      printLabel(kInput, d, ports, view);
      ADD_FAILURE() << "no error";
    } catch (const OrvError& e) {
      EXPECT_EQ(std::string(e.what()), kLabelsNotDecompressed);
    }
    EXPECT_TRUE(printers.dialogsShown.empty());
    EXPECT_TRUE(spooler.jobs.empty());
  }
}

TEST_F(LabelPrintTest, UnreadableLabelFileEndsTheRunBeforeAnyDialog) {
  // "Done" with no barcode file still fails while reading, before any dialog.
  EXPECT_THROW(printLabel(kInput, Decompression::Done, ports, view), OrvError);  // no "barcode" at all
  EXPECT_TRUE(printers.dialogsShown.empty());
  EXPECT_TRUE(spooler.jobs.empty());
}

TEST_F(LabelPrintTest, DialogOpensOnTheStoredPrinterAndTheChoiceIsKept) {
  // The stored name matches index 1, so the dialog opens there with one copy, collate on and no
  // page range. The choice of index 2 is stored, and the two uncollated copies print each label
  // twice in a row.
  ini.set("codbarra", "Zebra");
  confirm(2, 2, false);
  run();
  ASSERT_EQ(printers.dialogsShown.size(), 1u);
  EXPECT_TRUE(printers.dialogsShown[0].collate);
  EXPECT_FALSE(printers.dialogsShown[0].pageRange);
  EXPECT_EQ(printers.currentAtDialog, 1);
  EXPECT_EQ(printers.copiesAtDialog, 1);
  EXPECT_EQ(ini.get("codbarra"), "Zebra 2");
  EXPECT_EQ(jobNames(), (std::vector<std::string>{"Zebra 2: OrvBar Etiqueta 001", "Zebra 2: OrvBar Etiqueta 001",
                                                  "Zebra 2: OrvBar Etiqueta 002", "Zebra 2: OrvBar Etiqueta 002"}));
  EXPECT_EQ(spooler.jobs[0].dataType, "RAW");
  EXPECT_EQ(spooler.jobs[0].bytes, "\nN\r\nP1\r\n");
  // With each label repeated, job 2 is the second label.
  EXPECT_EQ(spooler.jobs[2].bytes, "A2\r\n");
}

TEST_F(LabelPrintTest, UnknownStoredPrinterLeavesTheDefaultInTheDialog) {
  // A name that matches only when case is ignored keeps the default index 0, and the confirmed
  // choice overwrites the stored name.
  ini.set("codbarra", "zebra");  // case counts
  confirm(0, 1, true);
  run();
  EXPECT_EQ(printers.currentAtDialog, 0);
  EXPECT_EQ(ini.get("codbarra"), "Laser");
}

TEST_F(LabelPrintTest, CancelledDialogPrintsAndWritesNothing) {
  ini.set("codbarra", "Zebra");
  // No confirm call, so the dialog is cancelled; no job, settings write or progress event follows.
  run();
  EXPECT_EQ(printers.dialogsShown.size(), 1u);
  EXPECT_TRUE(spooler.jobs.empty());
  EXPECT_TRUE(ini.writes.empty());
  EXPECT_TRUE(view.events.empty());
}

TEST_F(LabelPrintTest, DollarNamesPrintOneCollatedCopyOnTheDefaultPrinterWithoutDialog) {
  for (const char* name : {"C:\\in\\BAR$0001.orvweb", "C:\\in\\bar$0001.orvweb", "C:\\in\\Bar$x"}) {
    SCOPED_TRACE(name);
    spooler.jobs.clear();
    files.files[name] = "gzip bytes";
    ini.set("codbarra", "Zebra");
    // Even with a stored printer and a copy count of 5, these names print one collated copy on the
    // default printer and store nothing.
    printers.copyCount = 5;
    run(name);
    EXPECT_TRUE(printers.dialogsShown.empty());
    EXPECT_EQ(jobNames(), (std::vector<std::string>{"Laser: OrvBar Etiqueta 001", "Laser: OrvBar Etiqueta 002"}));
    EXPECT_TRUE(ini.writes.empty());
  }
}

TEST_F(LabelPrintTest, ProgressMovesPerLineAndEveryJobIsFollowedByThePause) {
  confirm(0, 2, true);
  run();
  // progressMax is 8 lines × 2 copies. Label 1 reaches step 4 and label 2 step 7, so 4 steps and 3
  // steps follow, each followed by a pause.
  std::vector<std::string> once = {"step", "step", "step", "step", "pause", "step", "step", "step", "pause"};
  std::vector<std::string> expected = {"max 16"};
  expected.insert(expected.end(), once.begin(), once.end());
  expected.insert(expected.end(), once.begin(), once.end());
  EXPECT_EQ(view.events, expected);
}

TEST_F(LabelPrintTest, PrintMeSkipsALabelWhoseJobCannotStartAndClosesWhatItOpened) {
  struct Case {
    const char* failStep;
    std::vector<std::string> calls;
  } cases[] = {
      {"open", {"open"}},
      {"startDoc", {"open", "startDoc", "close"}},
      {"startPage", {"open", "startDoc", "startPage", "endDoc", "close"}},
      {"write", {"open", "startDoc", "startPage", "write", "endPage", "endDoc", "close"}},
      {"endPage", {"open", "startDoc", "startPage", "write", "endPage", "endDoc", "close"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failStep);
    test::RecordingSpooler s;
    s.failStep = c.failStep;
    PrintMe(printers, s, "data", "OrvBar Etiqueta 001");
    EXPECT_EQ(s.calls, c.calls);
    EXPECT_FALSE(s.anythingOpen());
    // The next label goes out as usual.
    s.calls.clear();
    PrintMe(printers, s, "data", "OrvBar Etiqueta 002");
    EXPECT_EQ(s.jobs.back().bytes, "data");
  }
}

TEST_F(LabelPrintTest, ClosingRemovesTheDecompressedFile) {
  files.files[kBarcode] = kLabels;
  // Closing the form force-deletes the decompressed barcode file.
  labelFormClose(ports);
  EXPECT_FALSE(files.fileExists(kBarcode));
}

}  // namespace
}  // namespace orv
