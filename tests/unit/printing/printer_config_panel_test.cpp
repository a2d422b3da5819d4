/*
 * Tests PrinterConfigPanel. FormCreate fills it from two yes/no settings. FileConfigCmdExecute
 * shows and hides it in turn, and each time it opens it refills the printer lists and preselects
 * the stored names by last exact match. BitBtn1Click stores the matrix choice, then the graphic
 * one, and hides the panel; a refused write leaves it open.
 */
#include "core/printing/printer_config_panel.h"

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "printing/printing_fakes.h"

namespace orv {
namespace {

class ConfigPanelTest : public ::testing::Test {
 protected:
  // Duplicates and a case variant check that the last exact match is preselected.
  ConfigPanelTest() { printers.names = {"Laser", "Matrix", "matrix", "Matrix"}; }
  test::FakePrinters printers;
  test::MemorySettings ini;
  PrinterConfigPanel panel{ini, printers};
};

TEST_F(ConfigPanelTest, FirstStartWritesUseLogoAndOpensWithoutSelection) {
  panel.FormCreate();
  EXPECT_TRUE(panel.useLogo());
  EXPECT_FALSE(panel.lx300());
  // Only the use-logo value, on by default, is written back; lx300, off, is not.
  EXPECT_EQ(ini.writes, (std::vector<std::string>{"uselogo=1"}));
  panel.FileConfigCmdExecute();
  EXPECT_TRUE(panel.visible());
  EXPECT_EQ(panel.printers(), printers.names);
  EXPECT_EQ(panel.matrixSelection(), -1);
  EXPECT_EQ(panel.graphicSelection(), -1);
}

TEST_F(ConfigPanelTest, StoredValuesSetTheBoxesAndOnlyBoxesTurnedOnAreWrittenBack) {
  ini.set("UseLogo", "0");
  ini.set("LX300", "5");
  panel.FormCreate();
  EXPECT_FALSE(panel.useLogo());
  EXPECT_TRUE(panel.lx300());
  // "5" parses as yes, so lx300 is written as 1; the use-logo box, off, is not written.
  EXPECT_EQ(ini.writes, (std::vector<std::string>{"lx300=1"}));
}

TEST_F(ConfigPanelTest, PreselectsTheLastExactMatchAndSavesTheSelection) {
  ini.set("matricial", "Matrix");
  ini.set("grafica", "Gone");
  panel.FileConfigCmdExecute();
  EXPECT_EQ(panel.matrixSelection(), 3);
  EXPECT_EQ(panel.graphicSelection(), -1);
  panel.selectMatrix(2);
  panel.BitBtn1Click();
  EXPECT_FALSE(panel.visible());
  EXPECT_EQ(ini.get("matricial"), "matrix");
  EXPECT_EQ(ini.get("grafica"), "") << "a vanished printer is saved as empty";
}

// The second call closes without saving. The third refills the list with the new printer and
// preselects from the stored "Laser" again, not from the earlier selection.
TEST_F(ConfigPanelTest, ClosingWithoutSavingLeavesTheFileAndListsAreFilledAfresh) {
  ini.set("matricial", "Laser");
  panel.FileConfigCmdExecute();
  panel.selectMatrix(1);
  panel.FileConfigCmdExecute();
  EXPECT_FALSE(panel.visible());
  EXPECT_TRUE(ini.writes.empty());
  printers.names.push_back("New");
  panel.FileConfigCmdExecute();
  EXPECT_EQ(panel.printers().back(), "New");
  EXPECT_EQ(panel.matrixSelection(), 0);
}

TEST_F(ConfigPanelTest, RefusedWriteKeepsThePanelOpenAndTheBoxesTheirState) {
  panel.FileConfigCmdExecute();
  panel.selectMatrix(0);
  panel.selectGraphic(1);
  ini.readOnly = true;
  try {
    panel.BitBtn1Click();
    FAIL() << "no error";
  } catch (const OrvError& e) {
    EXPECT_STREQ(e.what(), "Unable to write to C:\\Orv\\ravizo.ini");
  }
  EXPECT_TRUE(panel.visible());
  // writes keeps the attempted matricial write; its throw stops the save before grafica.
  EXPECT_EQ(ini.writes, (std::vector<std::string>{"matricial=Laser"})) << "grafica is not attempted";

  // The box keeps its new state even though storing it fails.
  EXPECT_THROW(panel.chkLX300Click(true), OrvError);
  EXPECT_TRUE(panel.lx300());
}

// Both boxes are set from the file before the first write throws.
TEST_F(ConfigPanelTest, ReadOnlyFolderAtFirstStartStillSetsBothBoxes) {
  ini.readOnly = true;
  ini.set("lx300", "1");
  EXPECT_THROW(panel.FormCreate(), OrvError);
  EXPECT_TRUE(panel.useLogo());
  EXPECT_TRUE(panel.lx300());
}

}  // namespace
}  // namespace orv
