#include "core/viewer/report_loader.h"

#include "core/base/lines.h"
#include "core/base/text.h"

namespace orv {

int linesPerPage(const ReportProfile& p) {
  if (p.flagDC4) return 84;
  if (p.flagDC1 || p.flagDC3) return 74;
  return 65;
}

namespace {

bool startsWithByte(std::string_view line, char b) { return !line.empty() && line[0] == b; }

// The control-line scan. It walks the positions of a list that shrinks as
// control lines are deleted; here the kept lines are appended to `out`
// instead, so the position being visited is always out.size().
std::vector<std::string_view> scanControlLines(const std::vector<std::string_view>& in, ReportProfile& profile) {
  std::vector<std::string_view> out;
  out.reserve(in.size());
  size_t r = 0;
  const size_t n = in.size();
  while (r < n) {
    if (in[r].empty()) {
      out.push_back(in[r++]);
      continue;
    }
    if (startsWithByte(in[r], kBarcodeByte)) {
      // A barcode line keys the line that follows it, so the key is the
      // position that line takes once the barcode line is gone.
      std::string_view text = trimControls(in[r].substr(1, 100));
      long key = static_cast<long>(out.size());
      if (text.empty())
        profile.lineAnnotations.erase(key);
      else
        profile.lineAnnotations[key] = std::string(text);
      ++r;
    }
    // The flag lines are only recognised in this order after a barcode line;
    // one out of order stays in the text as it is.
    if (r < n && startsWithByte(in[r], kDC1)) {
      profile.flagDC1 = true;
      ++r;
    }
    if (r < n && startsWithByte(in[r], kDC3)) {
      profile.flagDC3 = true;
      ++r;
    }
    if (r < n && startsWithByte(in[r], kDC4)) {
      profile.flagDC4 = true;
      ++r;
    }
    if (r < n) out.push_back(in[r++]);
  }
  return out;
}

}  // namespace

std::vector<std::string_view> alignPages(const std::vector<std::string_view>& lines, int L) {
  std::vector<std::string_view> out;
  out.reserve(lines.size() + lines.size() / 8);
  int c = 0;
  for (std::string_view line : lines) {
    ++c;
    const bool ff = isFormFeedLine(line);
    if (ff && c <= L) {
      out.insert(out.end(), static_cast<size_t>(L - c + 1), std::string_view{});
      c = 0;
    } else if (c == L + 1) {
      c = 0;  // a page without a form feed ends after L + 1 lines
    }
    out.push_back(line);
  }
  return out;
}

LoadedReport LoadReportBytes(std::shared_ptr<const std::string> bytes, ReportProfile& profile, bool align) {
  LoadedReport r;
  r.bytes = std::move(bytes);
  LineSplit split = splitLines(*r.bytes);
  profile.flagDC1 = profile.flagDC3 = profile.flagDC4 = false;
  r.report = scanControlLines(split.lines, profile);
  split.lines = {};
  r.display = align ? alignPages(r.report, linesPerPage(profile)) : r.report;
  if (split.endsWithBreak) r.display.emplace_back();
  return r;
}

LoadedReport LoadRawBytes(std::shared_ptr<const std::string> bytes) {
  LoadedReport r;
  r.bytes = std::move(bytes);
  LineSplit split = splitLines(*r.bytes);
  r.report = std::move(split.lines);
  r.display = r.report;
  if (split.endsWithBreak) r.display.emplace_back();
  return r;
}

}  // namespace orv
