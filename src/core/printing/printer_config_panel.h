// The logic of the configuration panel `Panel1` of the viewer window: the
// matrix and graphic printer lists, "Atualizar impressoras" and the two check
// boxes `chkLogo` and `chkLX300`, over the printers and the settings file.
//
// The Win32 panel owns the controls and forwards its events here, then shows
// the state read back from the presenter:
//   window creation      -> FormCreate(), then set both boxes from useLogo()/lx300()
//   FileConfigCmdExecute -> FileConfigCmdExecute(), then show/hide the panel by
//                           visible() (ToolButton15 pressed exactly while visible)
//                           and, when visible, fill cmbmatricial and cmbGrafica
//                           with printers() and select matrixSelection() and
//                           graphicSelection() (-1: no selection)
//   list selection change -> selectMatrix(i) / selectGraphic(i)
//   BitBtn1Click         -> BitBtn1Click(), then hide/show by visible()
//   chkLogoClick         -> chkLogoClick(box checked now)
//   chkLX300Click        -> chkLX300Click(box checked now)
// Each handler may throw OrvError "Unable to write to ..." for the window's
// top-level handler to show; the state stays as the handler left it. The
// print commands take the boxes' state from useLogo() and lx300().
#pragma once

#include <string>
#include <vector>

#include "platform/printers.h"
#include "platform/settings.h"

namespace orv {

class PrinterConfigPanel {
 public:
  PrinterConfigPanel(platform::Settings& settings, platform::Printers& printers)
      : settings_(settings), printers_(printers) {}

  /// Sets both boxes from "uselogo" (default yes) and "lx300" (default no).
  /// They start unchecked, so a value that turns one on is written straight
  /// back: a first start creates the file with "uselogo" = "1".
  void FormCreate();

  /// Shows or hides the panel; on showing, fills the lists afresh and
  /// preselects the stored printers. Hiding saves nothing.
  void FileConfigCmdExecute();
  /// Stores the selected names ("" for no selection) and hides the panel. A
  /// refused write leaves the panel open and the later key unwritten.
  void BitBtn1Click();

  void selectMatrix(int index) { matrixSelection_ = index; }
  void selectGraphic(int index) { graphicSelection_ = index; }

  /// Each change of a box is written at once; on a refused write the box
  /// keeps its new state.
  void chkLogoClick(bool checked);
  void chkLX300Click(bool checked);

  bool visible() const { return visible_; }
  const std::vector<std::string>& printers() const { return printerNames_; }
  int matrixSelection() const { return matrixSelection_; }
  int graphicSelection() const { return graphicSelection_; }
  bool useLogo() const { return useLogo_; }
  bool lx300() const { return lx300_; }

 private:
  std::string selectedName(int selection) const;

  platform::Settings& settings_;
  platform::Printers& printers_;
  bool visible_ = false;
  std::vector<std::string> printerNames_;
  int matrixSelection_ = -1;
  int graphicSelection_ = -1;
  bool useLogo_ = false;
  bool lx300_ = false;
};

}  // namespace orv
