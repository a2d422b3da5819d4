// The program's own texts that more than one folder shows: the application
// title, the captions of its message boxes and the messages they share.
#pragma once

#include <string>

namespace orv {

/// The application title: the caption of plain message boxes and command-line errors.
inline constexpr const char* kAppTitle = "Orv PC";
/// The caption of the viewer's own boxes: find, help, matrix printing, PDF export.
inline constexpr const char* kViewerCaption = "orvPC";
/// The caption of the empty-report notice.
inline constexpr const char* kEmptyReportCaption = "Orv Roradadu";
/// The caption of the boxes about an external tool that cannot be started.
inline constexpr const char* kToolErrorCaption = "Erro";
/// The title of the save dialogs.
inline constexpr const char* kSaveTitle = "OrvPC - Salvar arquivo como ...";
/// The application title while a conference file is handled.
inline constexpr const char* kConferenceTitle = "OrvConf - Confer\xEAncia com leitor";

/// "Não foi possível copiar o arquivo para " + target.
inline std::string copyFailedMessage(const std::string& target) {
  return "N\xE3o foi poss\xEDvel copiar o arquivo para " + target;
}

}  // namespace orv
