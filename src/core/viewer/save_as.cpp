/*
 * Saves a copy of the report text. The proposed name comes from the input path, the lines are
 * joined with CR LF, and the dialog and the write go through the platform interfaces.
 */
#include "core/viewer/save_as.h"

#include "core/base/names.h"
#include "core/base/text.h"
#include "core/base/texts.h"

namespace orv {

std::string saveAsProposedName(std::string_view inputPath) {
  return CleanDownloadName(asciiLower(fileNamePart(inputPath)));
}

std::string reportTextBytes(const std::vector<std::string_view>& reportText) {
  size_t size = 0;
  // The extra 2 per line is the CR LF, so the string is sized once before joining.
  for (std::string_view line : reportText) size += line.size() + 2;
  std::string out;
  out.reserve(size);
  for (std::string_view line : reportText) {
    out += line;
    out += "\r\n";
  }
  return out;
}

std::optional<std::string> saveReportAs(const std::vector<std::string_view>& reportText, std::string_view inputPath,
                                        std::string_view exePath, platform::SaveDialogState& dialog,
                                        platform::Files& files, platform::Ui& ui) {
  const std::string dir = transferDir(exePath);
  // The directory is created before the dialog opens in it.
  if (!files.directoryExists(dir)) files.createDirectory(dir);
  dialog.initialDir = dir;
  dialog.fileName = saveAsProposedName(inputPath);
  dialog.defaultExt = "TXT";
  dialog.title = kSaveTitle;
  auto target = ui.saveDialog(dialog);
  // On cancel nothing is written.
  if (!target) return std::nullopt;
  platform::writeWholeFile(files, *target, reportTextBytes(reportText));
  return target;
}

}  // namespace orv
