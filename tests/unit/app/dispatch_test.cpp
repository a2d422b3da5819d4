/*
 * Drives the dispatch layer with in-memory fakes. dispatchKindOf picks a branch from the file
 * name, checkArguments and check judge the arguments, and whattodo runs each branch against the
 * fixture's files, scripted dialog answers, shell and recording host. Each test asserts what the
 * fakes recorded: save dialogs shown, bytes copied, files kept or deleted, messages and
 * hand-overs.
 */
#include <gtest/gtest.h>

#include "core/app/dispatch.h"
#include "support/fakes.h"

namespace orv {
namespace {

using platform::MsgIcon;

// Records each hand-over as a tagged line, so one vector shows both which method ran and in what
// order.
class RecordingHost : public DispatchHost {
 public:
  std::vector<std::string> calls;
  void directPrint(const std::string& p) override { calls.push_back("print " + p); }
  void printLabels(const std::string& p) override { calls.push_back("labels " + p); }
  void printPdf(const std::string& p) override { calls.push_back("pdf " + p); }
  void saveConference(const std::string& p) override { calls.push_back("conf " + p); }
};

struct Fixture : ::testing::Test {
  test::MemoryFiles files;
  test::ScriptedUi ui;
  test::RecordingShell shell;
  RecordingHost host;
  platform::SaveDialogState dialog;
  ReportProfile profile;
  // The transfer folder is derived from this executable path: C:\Orv\orvpc.exe gives C:\orvtra,
  // the folder the save dialogs start in.
  DispatchContext ctx{files, ui, shell, host, dialog, "C:\\Orv\\orvpc.exe"};
};

TEST(Dispatch, KindByPrefixThenExtension) {
  struct Case {
    const char* path;
    DispatchKind kind;
  } cases[] = {
      {"C:\\d\\tra-relatorio.orvweb", DispatchKind::Transfer},
      {"C:\\d\\Tra.txt", DispatchKind::Transfer},
      {"C:\\d\\qlk1.orvweb", DispatchKind::Qlik},
      {"C:\\d\\IMP1.orvweb", DispatchKind::DirectPrint},
      {"C:\\d\\csv1.orvweb", DispatchKind::Spreadsheet},
      {"C:\\d\\BAR1.orvweb", DispatchKind::Labels},
      {"C:\\d\\PDFnota.orvconf", DispatchKind::PdfPrint},
      {"C:\\d\\relatorio.ORVCONF", DispatchKind::Conference},
      {"C:\\d\\relatorio.orvconf.txt", DispatchKind::Viewer},
      {"C:\\d\\POR0001#0099ABC[1].orvweb", DispatchKind::Viewer},
      {"C:\\d\\ab", DispatchKind::Viewer},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(dispatchKindOf(c.path), c.kind);
  }
}

TEST_F(Fixture, CheckArguments) {
  files.files["C:\\d\\r.orvweb"] = "x";
  files.dirs.insert("C:\\d");
  using V = std::vector<std::string>;
  EXPECT_EQ(checkArguments(V{"C:\\d\\r.orvweb"}, files), CheckOutcome::Proceed);
  // reg is matched case-sensitively, so REG with the same folder is a bad parameter; an existing
  // directory is not accepted as an input file.
  EXPECT_EQ(checkArguments(V{"reg", "C:\\Prog"}, files), CheckOutcome::Register);
  EXPECT_EQ(checkArguments(V{"REG", "C:\\Prog"}, files), CheckOutcome::BadParameters);
  EXPECT_EQ(checkArguments(V{}, files), CheckOutcome::BadParameters);
  EXPECT_EQ(checkArguments(V{"a", "b", "c"}, files), CheckOutcome::BadParameters);
  EXPECT_EQ(checkArguments(V{"C:\\d"}, files), CheckOutcome::NotFound);

  // check shows the outcome as a message and returns false; the missing path follows the text
  // after a carriage return.
  EXPECT_FALSE(check(V{"C:\\nada.orvweb"}, files, ui, nullptr));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Arquivo n\xE3o encontrado\rC:\\nada.orvweb");
  EXPECT_EQ(ui.messages[0].caption, "Orv PC");
  EXPECT_FALSE(check(V{}, files, ui, nullptr));
  EXPECT_EQ(ui.messages[1].text, "Par\xE2metros incorretos");
}

// The proposed name loses the TRA prefix, the [1] download counter and the extension. CSV-looking
// content selects filter 2 with default extension CSV, and the source file stays where it was.
TEST_F(Fixture, TransferSavesACopyUnderTheChosenName) {
  files.files["C:\\d\\TRAextratra[1].orvweb"] = "a;b\r\nc;d\r\n";
  ui.saveAnswers.push_back(std::string("C:\\orvtra\\x.csv"));
  EXPECT_FALSE(whattodo("C:\\d\\TRAextratra[1].orvweb", profile, ctx));
  ASSERT_EQ(ui.saveDialogsShown.size(), 1u);
  const auto& shown = ui.saveDialogsShown[0];
  EXPECT_EQ(shown.initialDir, "C:\\orvtra");
  EXPECT_EQ(shown.fileName, "extratra");
  EXPECT_EQ(shown.title, "OrvPC - Salvar arquivo como ...");
  EXPECT_EQ(shown.filterIndex, 2);
  EXPECT_EQ(shown.defaultExt, "CSV");
  EXPECT_EQ(files.files["C:\\orvtra\\x.csv"], "a;b\r\nc;d\r\n");
  EXPECT_TRUE(files.fileExists("C:\\d\\TRAextratra[1].orvweb"));
  EXPECT_TRUE(files.directoryExists("C:\\orvtra"));
}

// Content that is not CSV gives filter 1, and because the name already ends in .txt the default
// extension is empty.
TEST_F(Fixture, TransferOfTextWithExtensionClearsTheDefaultExtension) {
  files.files["C:\\d\\TRArel.txt"] = "texto\r\n";
  EXPECT_FALSE(whattodo("C:\\d\\TRArel.txt", profile, ctx));
  EXPECT_EQ(ui.saveDialogsShown.at(0).fileName, "rel.txt");
  EXPECT_EQ(ui.saveDialogsShown.at(0).defaultExt, "");
  EXPECT_EQ(ui.saveDialogsShown.at(0).filterIndex, 1);
  EXPECT_EQ(files.log.back(), "mkdir C:\\orvtra");  // cancelled: nothing copied
}

TEST_F(Fixture, TransferCopyFailureIsReported) {
  files.files["C:\\d\\tra1.orvweb"] = "x";
  files.readOnly.insert("E:\\x.txt");
  ui.saveAnswers.push_back(std::string("E:\\x.txt"));
  whattodo("C:\\d\\tra1.orvweb", profile, ctx);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "N\xE3o foi poss\xEDvel copiar o arquivo para E:\\x.txt");
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Error);
}

// One fixture, three runs, each with one queued answer: cancel, a read-only target, then a
// writable one. The download is deleted only on the third run, after its bytes reached the target.
TEST_F(Fixture, QlikDeletesTheDownloadOnlyAfterACopy) {
  const std::string in = "C:\\d\\QLK202-ab12cd0523[1].orvweb";
  files.files[in] = "q";
  ui.saveAnswers.push_back(std::nullopt);
  whattodo(in, profile, ctx);
  EXPECT_TRUE(files.fileExists(in));  // cancelled
  const auto& shown = ui.saveDialogsShown.at(0);
  EXPECT_EQ(shown.initialDir, "C:\\orvtra\\Qlik");
  EXPECT_EQ(shown.fileName, "CONTAS A PAGAR - MENSAL - QLIK - ab12cd 0523");
  EXPECT_EQ(shown.defaultExt, "csv");
  EXPECT_EQ(shown.filterIndex, 2);

  files.readOnly.insert("C:\\ro.csv");
  ui.saveAnswers.push_back(std::string("C:\\ro.csv"));
  whattodo(in, profile, ctx);
  EXPECT_TRUE(files.fileExists(in));  // copy failed: the only copy stays
  EXPECT_EQ(ui.messages.size(), 1u);

  ui.saveAnswers.push_back(std::string("C:\\orvtra\\Qlik\\ok.csv"));
  whattodo(in, profile, ctx);
  EXPECT_FALSE(files.fileExists(in));
  EXPECT_EQ(files.files["C:\\orvtra\\Qlik\\ok.csv"], "q");
}

// No dialog is shown here: the target in the transfer folder comes from the name, with the
// trailing csv becoming the extension (CSVvendas_csv[2] gives vendas_.csv). When the second copy
// fails, the shell is not called again and one message is shown.
TEST_F(Fixture, SpreadsheetCopiesAndOpensOnlyWhatWasWritten) {
  const std::string in = "C:\\d\\CSVvendas_csv[2].orvweb";
  files.files[in] = "a;b\r\n";
  whattodo(in, profile, ctx);
  EXPECT_EQ(files.files["C:\\orvtra\\vendas_.csv"], "a;b\r\n");
  EXPECT_EQ(shell.opened, std::vector<std::string>{"C:\\orvtra\\vendas_.csv"});
  EXPECT_EQ(shell.modes, std::vector<platform::ShowMode>{platform::ShowMode::Normal});
  EXPECT_TRUE(ui.saveDialogsShown.empty());

  files.readOnly.insert("C:\\orvtra\\vendas_.csv");
  whattodo(in, profile, ctx);
  EXPECT_EQ(shell.opened.size(), 1u);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "N\xE3o foi poss\xEDvel copiar o arquivo para C:\\orvtra\\vendas_.csv");
}

// Each hand-over kind calls its host method with the unchanged path and returns false; only the
// viewer returns true, after storing the path in the profile.
TEST_F(Fixture, HandOversAndTheViewer) {
  EXPECT_FALSE(whattodo("C:\\d\\IMPx.orvweb", profile, ctx));
  EXPECT_FALSE(whattodo("C:\\d\\BARx.orvweb", profile, ctx));
  EXPECT_FALSE(whattodo("C:\\d\\PDFx.orvweb", profile, ctx));
  EXPECT_FALSE(whattodo("C:\\d\\x.OrvConf", profile, ctx));
  EXPECT_EQ(host.calls, (std::vector<std::string>{"print C:\\d\\IMPx.orvweb", "labels C:\\d\\BARx.orvweb",
                                                  "pdf C:\\d\\PDFx.orvweb", "conf C:\\d\\x.OrvConf"}));
  EXPECT_TRUE(whattodo("C:\\d\\POR0001#0099ABC[1].orvweb", profile, ctx));
  EXPECT_EQ(profile.inputPath, "C:\\d\\POR0001#0099ABC[1].orvweb");
}

}  // namespace
}  // namespace orv
