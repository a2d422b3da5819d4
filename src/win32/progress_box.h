// The look the label window and the PDF-printing window share: a borderless
// white box of 290 x 138 centred on the screen, captioned "Orv Fatura", with
// the program icon, product name, version, "Aguarde ...", a comment and a
// smooth progress bar; shown modally, its run started by a 250 ms timer once
// it is active.
#pragma once

#include <windows.h>

#include "win32/win_handles.h"

namespace orv::win {

class ProgressBox {
 public:
  /// Control ids, so the boxes' texts can be found from outside.
  enum : int { idProgramIcon = 11, idProductName, idVersion, idLabel1, idComments, idPb };

  ProgressBox(const ProgressBox&) = delete;
  ProgressBox& operator=(const ProgressBox&) = delete;
  virtual ~ProgressBox();

  HWND hwnd() const { return hwnd_; }
  /// Shows the box modally over its owner until it closes.
  void ShowModal();

 protected:
  /// Creates the box unseen (`Timer1` off) as a window of class `className`.
  ProgressBox(HWND owner, HINSTANCE instance, const wchar_t* className, bool progressVisible);

  /// The first timer event after activation; the timer is still on.
  virtual void Timer1Timer() = 0;
  /// The window closes.
  virtual void FormClose() {}

  void stopTimer();
  /// Ends the modal run (through FormClose).
  void Close();

  void setProgressMax(int max);
  /// The bar moves one step and pending window messages are processed.
  void stepProgress();

 private:
  static LRESULT CALLBACK proc(HWND, UINT, WPARAM, LPARAM);
  LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);
  void createControls(HINSTANCE instance, bool progressVisible);
  void processMessages();

  HWND owner_;
  HWND hwnd_ = nullptr;
  HWND pb_ = nullptr;
  GdiObject<HFONT> normalFont_, boldFont_, largeFont_;
  int position_ = 0;
  bool activated_ = false;
  bool closed_ = false;
  bool running_ = false;  // the run is on: a close request from outside waits for its end
};

}  // namespace orv::win
