// TfrmSave: the window that puts a conference file on a removable drive.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/ui.h"

namespace orv::win {

inline constexpr wchar_t kSaveClass[] = L"TfrmSave";

class TfrmSave {
 public:
  /// Creates the window unseen; `source` is the conference file to save.
  TfrmSave(HWND owner, HINSTANCE instance, std::string source, platform::Drives& drives, platform::Ui& ui);
  ~TfrmSave();
  TfrmSave(const TfrmSave&) = delete;
  TfrmSave& operator=(const TfrmSave&) = delete;

  /// Shows the window until it is closed or the file is saved; true when saved.
  bool ShowModal();

 private:
  static LRESULT CALLBACK proc(HWND, UINT, WPARAM, LPARAM);
  LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);
  void FormCreate();
  /// Fills cmbDrive with the removable drives, keeping the chosen letter when it is still there.
  void fillDrives();
  void Button4Click();

  HWND owner_;
  HINSTANCE instance_;
  std::string source_;
  platform::Drives& drives_;
  platform::Ui& ui_;
  HWND hwnd_ = nullptr;
  HWND Label1_ = nullptr;
  HWND cmbDrive_ = nullptr;
  HWND Button4_ = nullptr;
  HFONT font_ = nullptr;
  std::vector<platform::RemovableDrive> driveList_;
  bool saved_ = false;
  bool done_ = false;
};

}  // namespace orv::win
