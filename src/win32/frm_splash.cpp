// Win32 because this is a window of its own; the run itself is the core's.
#include "win32/frm_splash.h"

#include "win32/force_foreground.h"
#include "win32/win_text.h"

namespace orv::win {

TfrmSplash::TfrmSplash(HWND owner, HINSTANCE instance)
    : ProgressBox(owner, instance, L"TfrmSplash", true),
      settings_(IniSettings::besideExecutable()),
      ports_{files_, removal_, processes_, printers_, spooler_, settings_, ui_, exeDir()} {
  printers_.setOwner(hwnd());
  ui_.mainWindow = hwnd();
}

void TfrmSplash::DescompactaArquivo() {
  SetCurrentDirectoryW(widen(ports_.programDir).c_str());
  decompression_ = ::orv::DescompactaArquivo(fileName, ports_);
}

void TfrmSplash::Timer1Timer() {
  ForceForeground(hwnd());
  stopTimer();
  printLabel(fileName, decompression_, ports_, *this);
}

void TfrmSplash::FormClose() { labelFormClose(ports_); }

}  // namespace orv::win
