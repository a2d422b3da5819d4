// The viewer's save as: a copy of the report text under a name the user picks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/ui.h"

namespace orv {

/// The proposed name: the file-name part of `inputPath`, ASCII-lower-cased,
/// then `CleanDownloadName` (POR0001#0099ABC[1].orvweb -> por0001#0099abc).
std::string saveAsProposedName(std::string_view inputPath);

/// The report text as it is saved: every line followed by CR LF, bytes unchanged.
std::string reportTextBytes(const std::vector<std::string_view>& reportText);

/// Save as: creates `transferDir` when missing and opens the save dialog there
/// with the proposed name, default extension "TXT" and the save title, leaving
/// the filter index as last used; on confirmation writes the report text to the
/// chosen path and returns it (the window then calls `SetCurrentFile` with it
/// and marks the view not modified). Nothing when cancelled. A write failure
/// throws OrvError "Cannot create file ...", and the file
/// under the chosen name stays as it was.
std::optional<std::string> saveReportAs(const std::vector<std::string_view>& reportText, std::string_view inputPath,
                                        std::string_view exePath, platform::SaveDialogState& dialog,
                                        platform::Files& files, platform::Ui& ui);

}  // namespace orv
