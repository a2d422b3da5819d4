/*
 * Turns the decompressed label file into raw print jobs. labelFileLines cuts the bytes into capped
 * line views. walkLabels runs walkOnce once, or once per copy, and walkOnce reports every line and
 * every finished label to a LabelSink. labelJobs plugs in a collecting sink that records each job
 * with the progress step at which it was reached. The line views point into the input bytes, so
 * those bytes must outlive the lines and the walk.
 */
#include "core/documents/label_jobs.h"

#include <algorithm>
#include <climits>

#include "core/base/lines.h"

namespace orv {

std::vector<std::string_view> labelFileLines(std::string_view bytes) {
  // Without a NUL, find gives npos and substr keeps the whole input.
  bytes = bytes.substr(0, bytes.find('\0'));
  std::vector<std::string_view> lines = splitLines(bytes).lines;
  for (auto& line : lines) line = line.substr(0, kLabelLineMax);
  return lines;
}

std::string labelDocumentName(int number) {
  std::string digits = std::to_string(number);
  // For example, 7 becomes "007" and 42 becomes "042", while 1234 keeps all four digits.
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return "OrvBar Etiqueta " + digits;
}

namespace {

// `mmotmp` kept as the bytes it will be sent as, so a label costs no more
// than its own lines.
void walkOnce(const std::vector<std::string_view>& lines, int sends, LabelSink& sink) {
  std::string collected;
  int number = 0;
  // Starting at 1 skips the file's first line without counting it as a step; an empty or one-line
  // file sends nothing.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    sink.line();
    const std::string_view line = lines[i];
    if (line == kLabelBegin) {
      collected.clear();
    } else if (line == kLabelEnd) {
      // The number restarts at zero in each walkOnce call, so every collated pass numbers its
      // labels from 001 again.
      const std::string name = labelDocumentName(++number);
      for (int s = 0; s < sends; ++s) sink.job(name, collected);
    } else {
      // "N" starts a new label in the printer's language; the line feed keeps it off any earlier line.
      if (line == "N") collected += '\n';
      collected.append(line);
      collected.append("\r\n");
    }
  }
}

}  // namespace

void walkLabels(const std::vector<std::string_view>& lines, int copies, bool collate, LabelSink& sink) {
  // A copy count of zero or less is treated as one.
  copies = std::max(copies, 1);
  if (collate) {
    for (int copy = 0; copy < copies; ++copy) walkOnce(lines, 1, sink);
  } else {
    walkOnce(lines, copies, sink);
  }
}

int labelProgressMax(std::size_t lineCount, int copies) {
  // The product is formed in 64 bits and clamped: 100000 lines times 30000 copies exceeds INT_MAX
  // and yields 2147483647.
  const long long max = static_cast<long long>(lineCount) * std::max(copies, 1);
  return static_cast<int>(std::min<long long>(max, INT_MAX));
}

LabelRun labelJobs(std::string_view decompressed, int copies, bool collate) {
  struct Collector : LabelSink {
    LabelRun run;
    void line() override { ++run.steps; }
    void job(const std::string& name, std::string_view bytes) override {
      run.jobs.push_back({name, std::string(bytes), run.steps});
    }
  } collector;
  const auto lines = labelFileLines(decompressed);
  collector.run.progressMax = labelProgressMax(lines.size(), copies);
  walkLabels(lines, copies, collate, collector);
  return std::move(collector.run);
}

}  // namespace orv
