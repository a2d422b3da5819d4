// TfrmPDFPrint: the PDF-printing window. It hands the document to P2P.exe
// for the graphic printer and closes; its progress bar stays hidden.
#pragma once

#include <windows.h>

#include <string>

#include "core/documents/pdf_print.h"
#include "win32/printing/ini_settings.h"
#include "win32/printing/win_printers.h"
#include "win32/progress_box.h"
#include "win32/win_files.h"
#include "win32/win_processes.h"
#include "win32/win_ui.h"

namespace orv::win {

class TfrmPDFPrint : public ProgressBox {
 public:
  TfrmPDFPrint(HWND owner, HINSTANCE instance);

  std::string fileName;  ///< the input file, set by the dispatch

 private:
  void Timer1Timer() override;

  WinFiles files_;
  WinFileRemoval removal_;
  WinProcesses processes_;
  WinPrinters printers_;
  IniSettings settings_;
  WinUi ui_;
  PdfPrintPorts ports_;
};

}  // namespace orv::win
