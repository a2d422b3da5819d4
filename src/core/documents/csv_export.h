// The "Excel" command of the viewer: the report cut into columns at the "+"
// marks of its ruler, written as a semicolon-separated file and opened.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/report_profile.h"
#include "platform/files.h"
#include "platform/output_file.h"
#include "platform/shell.h"

namespace orv {

/// `GuardLongNumber`: a field of ten or more bytes, all "0".."9", gets the byte
/// 0xA0 appended so that a spreadsheet keeps it as text (no rounding, no lost
/// leading zeros); any other field is returned unchanged.
std::string GuardLongNumber(std::string_view field);

/// The index of the ruler: the first of the first ten lines holding both a "+"
/// and a "-".
std::optional<size_t> findRuler(const std::vector<std::string_view>& lines);

/// The 1-based positions of every "+" of the ruler, ascending.
std::vector<size_t> columnMarks(std::string_view ruler);

/// Appends the cut line (without line break) to `out`: ";" replaced by ",", a
/// field boundary in front of each mark's column (past the end of a short line
/// the boundaries pile up at its end), every field trimmed of bytes up to 0x20
/// and passed through `GuardLongNumber`, the fields joined with ";".
void appendCutLine(std::string_view line, const std::vector<size_t>& marks, std::string& out);

/// Writes the CSV of `lines` to `out`, CR LF after every line: cut at the
/// ruler's marks, or unchanged when there is no ruler. Streams in small
/// pieces, so the memory used is one buffer, not a copy of the report.
/// Does not commit.
void writeCsv(const std::vector<std::string_view>& lines, platform::OutputFile& out);

/// The name of the CSV file for the downloaded `inputPath`: file-name part,
/// ASCII lower-cased, every "csv" removed, `CleanDownloadName`, then ".csv".
std::string csvFileName(std::string_view inputPath);

struct CsvExportContext {
  platform::Files& files;  ///< the folder and the CSV file itself
  platform::Shell& shell;
  std::string exePath;  ///< full path of the running executable
};

/// The "Excel" button (`ToolButton13Click` of the viewer forwards here).
/// Cuts `report` (the report text `mmo` of the last loaded report) into
/// `transferDir(exePath)` + "\" + `csvFileName(profile.inputPath)`, creating
/// the folder when missing and replacing an existing file, then asks the shell
/// to open it (its result is not examined). The viewer window owns the shell
/// request. Returns the written path.
/// Throws OrvError "Cannot create file "%s". %s" when the file cannot be
/// written; then no partial file is left and nothing is opened.
std::string exportCsv(const std::vector<std::string_view>& report, const ReportProfile& profile, CsvExportContext& ctx);

}  // namespace orv
