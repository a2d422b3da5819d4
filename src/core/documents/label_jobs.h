// The label file walk: the decompressed label file cut into raw print jobs,
// one per "<!--EOL-->", with the progress steps of the run. Pure: the label
// window sends what this produces.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

inline constexpr std::string_view kLabelBegin = "<!--BOL-->";
inline constexpr std::string_view kLabelEnd = "<!--EOL-->";
/// Longer lines are cut to their first 4096 characters.
inline constexpr std::size_t kLabelLineMax = 4096;

/// The lines of the decompressed file (`mmo`): line ends CR LF, LF or CR; the
/// text ends at the first NUL; each line at most kLabelLineMax characters.
/// Views into `bytes`.
std::vector<std::string_view> labelFileLines(std::string_view bytes);

/// "OrvBar Etiqueta " + the label number with at least three digits.
std::string labelDocumentName(int number);

/// What the walk produces, in the order of the run.
class LabelSink {
 public:
  virtual ~LabelSink() = default;
  /// One line of the file is taken (the progress bar moves one step).
  virtual void line() = 0;
  /// One raw job to send now, followed by the pause between jobs.
  virtual void job(const std::string& documentName, std::string_view bytes) = 0;
};

/// Walks the lines from the second on, once per copy when collated (every
/// copy a complete set numbered from 001), once when not (each label sent
/// `copies` times before the next). A label's bytes are the lines collected
/// since the last "<!--BOL-->" (or the start), each followed by CR LF; a line
/// "N" goes as LF + "N". Markers are compared exactly.
void walkLabels(const std::vector<std::string_view>& lines, int copies, bool collate, LabelSink& sink);

/// The progress bar's maximum: lines x copies.
int labelProgressMax(std::size_t lineCount, int copies);

struct LabelJob {
  std::string documentName;
  std::string bytes;
  int step = 0;  ///< progress position when the job is sent
  friend bool operator==(const LabelJob&, const LabelJob&) = default;
};

struct LabelRun {
  int progressMax = 0;
  int steps = 0;  ///< where the progress bar ends
  std::vector<LabelJob> jobs;
};

/// The whole run of a decompressed file, collected.
LabelRun labelJobs(std::string_view decompressed, int copies, bool collate);

}  // namespace orv
