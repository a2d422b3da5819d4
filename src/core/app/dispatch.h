// Start-up decisions: the command-line check and what to do with the file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/base/report_profile.h"
#include "core/base/texts.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/ui.h"

namespace orv {

enum class CheckOutcome { Proceed, Register, BadParameters, NotFound };

/// The decision of `check` on the arguments (without the program name).
CheckOutcome checkArguments(const std::vector<std::string>& args, platform::Files& files);

/// `check`: decides and shows its own message; true when the run goes on.
/// The registration run is the caller's (`outcome` tells it).
bool check(const std::vector<std::string>& args, platform::Files& files, platform::Ui& ui, CheckOutcome* outcome);

enum class DispatchKind { Transfer, Qlik, DirectPrint, Spreadsheet, Labels, PdfPrint, Conference, Viewer };

/// The kind of file by `namePrefix`, then by the extension ".ORVCONF".
DispatchKind dispatchKindOf(std::string_view inputPath);

/// The jobs that other windows and commands do for the dispatch.
class DispatchHost {
 public:
  virtual ~DispatchHost() = default;
  /// Loads the file as it is into the view and the report text and runs the matrix print.
  virtual void directPrint(const std::string& path) = 0;
  virtual void printLabels(const std::string& path) = 0;
  virtual void printPdf(const std::string& path) = 0;
  /// Sets the application title "OrvConf - Conferência com leitor" and shows the conference window.
  virtual void saveConference(const std::string& path) = 0;
};

struct DispatchContext {
  platform::Files& files;
  platform::Ui& ui;
  platform::Shell& shell;
  DispatchHost& host;
  platform::SaveDialogState& saveDialog;
  std::string exePath;  ///< full path of the running executable
};

/// `whattodo`: sets `inputPath`, does the job the name calls for and returns
/// true only when the file is a report for the viewer.
bool whattodo(const std::string& firstArgument, ReportProfile& profile, DispatchContext& ctx);

/// The proposed names of the save branches, from the downloaded file's path.
std::string transferProposedName(std::string_view inputPath);
std::string qlikDialogName(std::string_view inputPath);
std::string spreadsheetTargetName(std::string_view inputPath);

}  // namespace orv
