// The decisions the viewer takes when it opens a report: whether the pages get
// their alignment lines, which tags the report takes, and the notice for an
// empty one.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/base/report_profile.h"
#include "platform/ui.h"

namespace orv {

/// Every report but the portrait kinds gets its alignment lines. The file
/// given at start decides, also for a report dropped on the viewer later.
bool alignsPages(std::string_view inputPath);

/// A report opened with tags (the file given at start) takes its company and
/// file tags from `path`; they name the logo its outputs use.
void takeReportTags(ReportProfile& profile, std::string_view path);

/// Once the viewer is first active: a view without a single line tells the
/// user that the file seems empty.
void noticeEmptyReport(size_t viewLines, platform::Ui& ui);

}  // namespace orv
