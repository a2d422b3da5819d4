// Message boxes and the save dialog on Win32.
#pragma once

#include <windows.h>

#include "platform/ui.h"

namespace orv::win {

class WinUi : public platform::Ui {
 public:
  HWND mainWindow = nullptr;
  HWND findDialog = nullptr;

  platform::MsgResult messageBox(const std::string& text, const std::string& caption, platform::MsgIcon icon,
                                 platform::MsgButtons buttons, platform::MsgOwner owner) override;
  std::optional<std::string> saveDialog(platform::SaveDialogState& state) override;
  std::string applicationTitle() override;
};

/// The application title: "Orv PC", replaced by the conference branch.
std::string& applicationTitle();

/// The application's top-level error handler: the message with a full stop,
/// the application title as caption, the error icon.
void showError(HWND owner, const std::string& message);

}  // namespace orv::win
