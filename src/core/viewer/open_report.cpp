/*
 * Applies the viewer's opening rules by passing the path to the name and tag helpers, and shows
 * the empty-file notice through the Ui.
 */
#include "core/viewer/open_report.h"

#include "core/base/names.h"
#include "core/base/texts.h"
#include "core/viewer/report_tags.h"

namespace orv {

bool alignsPages(std::string_view inputPath) { return !isPortraitKind(inputPath); }

void takeReportTags(ReportProfile& profile, std::string_view path) {
  profile.companyTag = companyTagOf(path);
  profile.fileTag = fileTagOf(path);
}

void noticeEmptyReport(size_t viewLines, platform::Ui& ui) {
  // A view with any line at all, even a single empty one, skips the notice.
  if (viewLines != 0) return;
  ui.messageBox("Parece que este arquivo est\xE1 vazio. Tente baix\xE1-lo novamente.", kEmptyReportCaption,
                platform::MsgIcon::Information, platform::MsgButtons::Ok, platform::MsgOwner::None);
}

}  // namespace orv
