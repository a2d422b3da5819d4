/*
 * Tests saveReportAs and saveAsProposedName using the in-memory files and scripted UI fakes. Each
 * test sets up the fixture's dialog state, report lines and paths, calls save, and checks the
 * dialog it showed, the file written, folder creation, cancelling and the error raised when
 * writing fails.
 */
#include "core/viewer/save_as.h"

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "support/fakes.h"

namespace orv {
namespace {

TEST(SaveAs, ProposedName) {
  // The folder, the [n] suffix and an .orvweb extension of either case are dropped, and ASCII is
  // lower-cased; other extensions stay.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C:\\Users\\ana\\Downloads\\POR0001#0099ABC[1].orvweb", "por0001#0099abc"},
      {"C:\\d\\REL\xC7"
       "A[2].ORVWEB",
       "rel\xC7"
       "a"},  // only ASCII is lower-cased
      {"relatorio.txt", "relatorio.txt"},
  };
  for (const auto& [path, expected] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(saveAsProposedName(path), expected);
  }
}

struct SaveAsTest : testing::Test {
  test::MemoryFiles files;
  test::ScriptedUi ui;
  platform::SaveDialogState dialog;
  std::vector<std::string_view> report = {"CONTAS A PAGAR", "", "JOS\xC9\t10,00"};
  const std::string input = "C:\\Users\\ana\\Downloads\\POR0001#0099ABC[1].orvweb";
  const std::string exe = "C:\\Orv\\orvpc.exe";

  std::optional<std::string> save() { return saveReportAs(report, input, exe, dialog, files, ui); }
};

TEST_F(SaveAsTest, WritesTheReportTextWithCrLf) {
  dialog.filterIndex = 2;  // the user's last choice stays
  ui.saveAnswers = {std::string("C:\\orvtra\\copia.TXT")};
  EXPECT_EQ(save(), "C:\\orvtra\\copia.TXT");

  ASSERT_EQ(ui.saveDialogsShown.size(), 1u);
  const auto& shown = ui.saveDialogsShown[0];
  // The dialog opens in C:\orvtra, which is created first when missing, as the mkdir log entry
  // shows.
  EXPECT_EQ(shown.initialDir, "C:\\orvtra");
  EXPECT_EQ(shown.fileName, "por0001#0099abc");
  EXPECT_EQ(shown.defaultExt, "TXT");
  EXPECT_EQ(shown.title, "OrvPC - Salvar arquivo como ...");
  EXPECT_EQ(shown.filterIndex, 2);
  // Each line, the last included, is written with CRLF, and its bytes are left unchanged.
  EXPECT_EQ(files.files.at("C:\\orvtra\\copia.TXT"), "CONTAS A PAGAR\r\n\r\nJOS\xC9\t10,00\r\n");
  EXPECT_EQ(files.log.front(), "mkdir C:\\orvtra");
}

TEST_F(SaveAsTest, CancelWritesNothing) {
  files.dirs.insert("C:\\orvtra");
  // With no scripted answer the save returns nullopt.
  EXPECT_EQ(save(), std::nullopt);
  EXPECT_TRUE(files.log.empty());  // the existing folder is not created again
}

TEST_F(SaveAsTest, WriteFailureReachesTheCaller) {
  files.readOnly.insert("C:\\orvtra\\x.txt");
  ui.saveAnswers = {std::string("C:\\orvtra\\x.txt")};
  try {
    save();
    FAIL() << "no error";
  } catch (const OrvError& e) {
    // The message quotes the path and then gives the failure reason.
    EXPECT_EQ(std::string(e.what()), "Cannot create file \"C:\\orvtra\\x.txt\". Acesso negado");
  }
}

}  // namespace
}  // namespace orv
