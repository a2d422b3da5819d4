// Any bytes as a decompressed label file: the first byte picks the copy count
// (1 to 4), the second whether the copies are collated, the rest is the file.
// The jobs are numbered per pass, end with CR LF, carry no line longer than
// the cut, the progress never passes its maximum, and what follows the first
// NUL changes nothing.
// dictionary: label.dict
#include <string>
#include <string_view>

#include "core/documents/label_jobs.h"
#include "fuzz_target.h"

namespace {

bool endsWithCrLf(std::string_view s) { return s.size() >= 2 && s.substr(s.size() - 2) == "\r\n"; }

}  // namespace

ORV_FUZZ_TARGET(label_walk) {
  if (bytes.size() < 2) return;
  const int copies = 1 + static_cast<unsigned char>(bytes[0]) % 4;
  const bool collate = (bytes[1] & 1) != 0;
  const std::string_view file = bytes.substr(2);

  const auto lines = orv::labelFileLines(file);
  for (auto line : lines) {
    ORV_FUZZ_CHECK(line.size() <= orv::kLabelLineMax);
    ORV_FUZZ_CHECK(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos);
  }
  const orv::LabelRun run = orv::labelJobs(file, copies, collate);
  ORV_FUZZ_CHECK(run.progressMax == static_cast<int>(lines.size()) * copies);
  const int passes = collate ? copies : 1;
  const int walked = lines.empty() ? 0 : static_cast<int>(lines.size() - 1);
  ORV_FUZZ_CHECK(run.steps == walked * passes);
  ORV_FUZZ_CHECK(run.steps <= run.progressMax);

  size_t ends = 0;  // "<!--EOL-->" lines from the second on
  for (size_t i = 1; i < lines.size(); ++i) ends += lines[i] == orv::kLabelEnd;
  ORV_FUZZ_CHECK(run.jobs.size() == ends * static_cast<size_t>(copies));

  // Collated: every pass numbers 001, 002, ...; not collated: each number `copies` times in a row.
  for (size_t j = 0; j < run.jobs.size(); ++j) {
    const orv::LabelJob& job = run.jobs[j];
    const size_t number = collate ? j % ends + 1 : j / static_cast<size_t>(copies) + 1;
    std::string digits = std::to_string(number);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    ORV_FUZZ_CHECK(job.documentName == "OrvBar Etiqueta " + digits);
    ORV_FUZZ_CHECK(job.step >= 1 && job.step <= run.steps);
    if (j > 0) ORV_FUZZ_CHECK(job.step >= run.jobs[j - 1].step);
    ORV_FUZZ_CHECK(job.bytes.empty() || endsWithCrLf(job.bytes));
    // Every collected line is CR LF terminated, at most the cut long; only "N" carries a line feed in front.
    std::string_view rest = job.bytes;
    while (!rest.empty()) {
      const size_t crlf = rest.find("\r\n");
      ORV_FUZZ_CHECK(crlf != std::string_view::npos);
      std::string_view line = rest.substr(0, crlf);
      if (line == "\nN") line.remove_prefix(1);
      ORV_FUZZ_CHECK(line.size() <= orv::kLabelLineMax);
      ORV_FUZZ_CHECK(line.find_first_of("\r\n") == std::string_view::npos);
      ORV_FUZZ_CHECK(line != orv::kLabelBegin && line != orv::kLabelEnd);
      rest.remove_prefix(crlf + 2);
    }
  }

  // The text ends at the first NUL: anything after it is ignored.
  const std::string_view text = file.substr(0, file.find('\0'));
  std::string tail(text);
  tail += std::string_view("\0<!--EOL-->\r\nN\r\n<!--EOL-->", 26);
  const orv::LabelRun same = orv::labelJobs(tail, copies, collate);
  ORV_FUZZ_CHECK(same.jobs == run.jobs && same.steps == run.steps && same.progressMax == run.progressMax);
}
