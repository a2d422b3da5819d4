// TfrmTempScreen: the small "Abrindo arquivo ..." window shown while a report loads.
#pragma once

#include <windows.h>

namespace orv::win {

class TfrmTempScreen {
 public:
  /// Creates and shows the window, centred on the screen and always on top.
  TfrmTempScreen(HWND owner, HINSTANCE instance);
  ~TfrmTempScreen();
  TfrmTempScreen(const TfrmTempScreen&) = delete;
  TfrmTempScreen& operator=(const TfrmTempScreen&) = delete;

 private:
  static LRESULT CALLBACK proc(HWND, UINT, WPARAM, LPARAM);
  static LRESULT handle(HWND, UINT, WPARAM, LPARAM);
  HWND hwnd_ = nullptr;
};

}  // namespace orv::win
