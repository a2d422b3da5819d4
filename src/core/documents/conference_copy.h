// The conference file's way onto a removable drive: which files of the drive's
// root make room for it, and the save itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drives.h"
#include "platform/ui.h"

namespace orv {

/// Shown when "Salvar" is pressed without a drive.
inline constexpr const char* kChooseDriveMessage = "Escolha o drive onde ser\xE1 gravado o arquivo";
inline constexpr const char* kChooseDriveCaption = "OrvConf";
/// Shown when the file could not be put on the drive.
inline constexpr const char* kConferenceSaveFailedMessage =
    "N\xE3o foi poss\xEDvel salvar o arquivo na unidade especificada";
inline constexpr const char* kConferenceSaveFailedCaption = "OrvCol";

/// The drive list's text for a drive: "E:", or "E: [LABEL]" when it has a label.
std::string driveListEntry(const platform::RemovableDrive& drive);

struct ConferenceCopyPlan {
  std::string target;     ///< the drive's root + the source's file name
  std::string temporary;  ///< a name not yet in the root, for the copy in progress
  /// The earlier conference files and then the ".mdb" files of the root, in the
  /// listing's order; the target itself is not among them, the copy replaces it.
  std::vector<std::string> cleared;
};

/// Plans the copy of `source` to the root of `drive` ('A'..'Z'). Only plain files of
/// the root whose names end in ".orvconf" or ".mdb" (any case) are cleared: folders,
/// hidden and system files stay, and subfolders are never looked into.
ConferenceCopyPlan planConferenceCopy(char drive, std::string_view source,
                                      const std::vector<platform::FolderEntry>& root);

enum class ConferenceSave { NoDrive, Saved, Failed };

/// `Button4Click`'s work. Without a drive it asks for one. Otherwise the file is
/// copied under the temporary name and renamed over the target; only then are the
/// earlier files cleared (one that cannot be deleted stays). When the copy or the
/// rename fails, the temporary file is removed, the drive is as it was, and the
/// user is told.
ConferenceSave saveConferenceFile(std::optional<char> drive, const std::string& source, platform::Drives& drives,
                                  platform::Ui& ui);

}  // namespace orv
