// Win32 because this is a window of its own; the run itself is the core's.
#include "win32/frm_pdf_print.h"

#include "win32/force_foreground.h"

namespace orv::win {

TfrmPDFPrint::TfrmPDFPrint(HWND owner, HINSTANCE instance)
    : ProgressBox(owner, instance, L"TfrmPDFPrint", false),
      settings_(IniSettings::besideExecutable()),
      ports_{files_, removal_, processes_, printers_, settings_, ui_, exeDir()} {
  printers_.setOwner(hwnd());
  ui_.mainWindow = hwnd();
}

void TfrmPDFPrint::Timer1Timer() {
  ForceForeground(hwnd());
  stopTimer();
  printPdfDocument(fileName, ports_);
}

}  // namespace orv::win
