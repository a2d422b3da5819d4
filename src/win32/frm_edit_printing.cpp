// Win32 because the configuration panel and the print commands use the
// system's printers, dialogs and controls.
#include "win32/frm_edit.h"

namespace orv::win {

void TfrmEdit::createPrintingControls() {}

void TfrmEdit::layoutPanel(int, int) {}

void TfrmEdit::FilePrint() {}

void TfrmEdit::FilePrint2CmdExecute() {}

void TfrmEdit::FileConfigCmdExecute() {
  ShowWindow(panel_, IsWindowVisible(panel_) ? SW_HIDE : SW_SHOW);
  SendMessageW(toolbar_, TB_CHECKBUTTON, cmdConfig, IsWindowVisible(panel_));
  layout();
}

bool TfrmEdit::handlePrintingMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

void TfrmEdit::directPrint(const std::string&) {}

}  // namespace orv::win
