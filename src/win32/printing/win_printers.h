// The process-wide current printer with its settings (a DEVMODE), the
// printer list, the print dialog, page jobs and page metrics.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/printers.h"
#include "win32/win_handles.h"

namespace orv::win {

class WinPrinters : public platform::Printers {
 public:
  /// Starts on the system's default printer with its default settings.
  WinPrinters();
  /// The window that owns the print dialog.
  void setOwner(HWND owner) { owner_ = owner; }

  std::vector<std::string> list() override;
  int currentIndex() override;
  void setCurrentIndex(int index) override;
  std::string deviceName() override;
  platform::Orientation orientation() override;
  void setOrientation(platform::Orientation o) override;
  int copies() override;
  void setCopies(int n) override;
  platform::PrintDialogResult printDialog(const platform::PrintDialogRequest& request) override;
  std::unique_ptr<platform::PageJob> beginPageJob(const std::string& title) override;
  /// GetDeviceCaps on every call, from an information context kept for the
  /// current settings and dropped whenever they change.
  platform::PageMetrics pageMetrics() override;

 private:
  void load(const std::wstring& name);
  DEVMODEW* devMode();
  void settingsChanged() { info_.reset(); }

  std::wstring current_;
  std::vector<unsigned char> devMode_;  ///< DEVMODEW followed by the driver's own part
  platform::Orientation orientation_ = platform::Orientation::Portrait;
  int copies_ = 1;
  DcHandle info_;
  HWND owner_ = nullptr;
};

}  // namespace orv::win
