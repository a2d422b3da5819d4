// Message boxes and common dialogs. Texts are Windows-1252 bytes.
#pragma once

#include <optional>
#include <string>

namespace orv::platform {

enum class MsgIcon { None, Error, Warning, Information, Question };
enum class MsgButtons { Ok, YesNo };
enum class MsgResult { Ok, Yes, No, Cancel };
/// Which window owns a message box.
enum class MsgOwner { None, MainWindow, FindDialog };

/// The state of the viewer's save dialog. It keeps what a user set in it.
struct SaveDialogState {
  std::string filter = "Arquivo Texto Simples (*.txt)|*.txt|Arquivo Texto separado por ponto-e-virgula (*.csv)|*.csv";
  int filterIndex = 1;  ///< 1-based, as the dialog counts
  std::string initialDir;
  std::string fileName;
  std::string defaultExt;
  std::string title;
  bool overwritePrompt = true;
};

class Ui {
 public:
  virtual ~Ui() = default;
  virtual MsgResult messageBox(const std::string& text, const std::string& caption, MsgIcon icon, MsgButtons buttons,
                               MsgOwner owner) = 0;
  /// Shows the save dialog; the chosen path, or nothing when cancelled. Updates
  /// the state's filter index as the user left it.
  virtual std::optional<std::string> saveDialog(SaveDialogState& state) = 0;
  /// The application title ("Orv PC"): the caption of plain message boxes.
  virtual std::string applicationTitle() = 0;
};

}  // namespace orv::platform
