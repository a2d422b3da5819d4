// TfrmSplash: the label window. It decompresses the label file before it is
// shown, then sends the labels to the label printer and closes.
#pragma once

#include <windows.h>

#include <string>

#include "core/documents/label_print.h"
#include "win32/printing/ini_settings.h"
#include "win32/printing/raw_spooler.h"
#include "win32/printing/win_printers.h"
#include "win32/progress_box.h"
#include "win32/win_files.h"
#include "win32/win_processes.h"
#include "win32/win_ui.h"

namespace orv::win {

class TfrmSplash : public ProgressBox, private LabelRunView {
 public:
  TfrmSplash(HWND owner, HINSTANCE instance);

  std::string fileName;  ///< the input file, set by the dispatch
  void DescompactaArquivo();

 private:
  void Timer1Timer() override;
  void FormClose() override;
  void setProgressMax(int max) override { ProgressBox::setProgressMax(max); }
  void step() override { stepProgress(); }
  void pause() override { Sleep(kLabelPauseMs); }

  WinFiles files_;
  WinFileRemoval removal_;
  WinProcesses processes_;
  WinPrinters printers_;
  RawSpooler spooler_;
  IniSettings settings_;
  WinUi ui_;
  LabelPorts ports_;
  Decompression decompression_ = Decompression::Failed;
};

}  // namespace orv::win
