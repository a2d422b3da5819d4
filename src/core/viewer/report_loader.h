// Reading a report into its display text, its report text and the profile.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/report_profile.h"

namespace orv {

constexpr char kBarcodeByte = 0x10;
constexpr char kDC1 = 0x11;
constexpr char kDC3 = 0x13;
constexpr char kDC4 = 0x14;
constexpr char kFormFeed = 0x0C;

/// A line that is the single byte 0x0C.
inline bool isFormFeedLine(std::string_view line) { return line.size() == 1 && line[0] == kFormFeed; }
/// A line starting with ESC "0", the line-spacing command that changes page lengths.
inline bool startsWithEsc0(std::string_view line) { return line.size() >= 2 && line[0] == 0x1B && line[1] == '0'; }

/// The loaded text. All views point into `bytes`, which the struct keeps alive;
/// the alignment lines and the trailing empty line are empty views.
struct LoadedReport {
  std::shared_ptr<const std::string> bytes;
  /// The view's lines: the report text plus alignment lines, plus one empty
  /// last line when the file ended with a line break.
  std::vector<std::string_view> display;
  /// The report text `mmo`: control lines removed, not aligned.
  std::vector<std::string_view> report;
};

/// The loading steps on the file's bytes: split, control-line scan (flags
/// cleared first, barcode texts added to `profile.lineAnnotations`), and page
/// alignment with `linesPerPage` unless `align` is false (portrait kinds).
LoadedReport LoadReportBytes(std::shared_ptr<const std::string> bytes, ReportProfile& profile, bool align);

/// The direct-print loading: the lines as they are, nothing removed or aligned.
LoadedReport LoadRawBytes(std::shared_ptr<const std::string> bytes);

/// Page alignment of the display: every page becomes `linesPerPage` lines
/// followed by its form-feed line. One pass, the input is not modified.
std::vector<std::string_view> alignPages(const std::vector<std::string_view>& lines, int linesPerPage);

}  // namespace orv
