// Any bytes load as a report: split into lines, control lines scanned, pages
// aligned, and the direct-print loading. The loaded text only points into
// the file's bytes, and alignment only inserts empty lines.
// dictionary: report.dict
#include <memory>
#include <string>

#include "core/base/lines.h"
#include "core/viewer/report_loader.h"
#include "fuzz_target.h"

namespace {

bool inside(std::string_view line, const std::string& bytes) {
  if (line.empty()) return true;
  return line.data() >= bytes.data() && line.data() + line.size() <= bytes.data() + bytes.size();
}

void checkLines(const std::vector<std::string_view>& lines, const std::string& bytes) {
  for (std::string_view l : lines) {
    ORV_FUZZ_CHECK(inside(l, bytes));
    ORV_FUZZ_CHECK(l.find_first_of("\r\n") == std::string_view::npos);
  }
}

// Every form-feed line of the aligned display ends its page at line L + 1.
void checkAlignment(const std::vector<std::string_view>& report, const std::vector<std::string_view>& display,
                    size_t displayLines, int L) {
  size_t j = 0;
  int c = 0;
  for (size_t i = 0; i < displayLines; ++i) {
    std::string_view l = display[i];
    if (j < report.size() && l.data() == report[j].data() && l.size() == report[j].size()) {
      ++j;
    } else {
      ORV_FUZZ_CHECK(l.empty());  // an inserted alignment line
    }
    ++c;
    if (orv::isFormFeedLine(l)) {
      ORV_FUZZ_CHECK(c == L + 1);
      c = 0;
    } else if (c == L + 1) {
      c = 0;
    }
  }
  ORV_FUZZ_CHECK(j == report.size());
}

}  // namespace

ORV_FUZZ_TARGET(report_loader) {
  auto file = std::make_shared<const std::string>(bytes);
  const orv::LineSplit split = orv::splitLines(*file);
  checkLines(split.lines, *file);

  for (bool align : {true, false}) {
    orv::ReportProfile profile;
    profile.flagDC1 = true;  // cleared by every load
    orv::LoadedReport r = orv::LoadReportBytes(file, profile, align);
    ORV_FUZZ_CHECK(r.bytes == file);
    checkLines(r.report, *file);
    checkLines(r.display, *file);
    ORV_FUZZ_CHECK(r.report.size() <= split.lines.size());
    const size_t shown = r.display.size() - (split.endsWithBreak ? 1 : 0);
    ORV_FUZZ_CHECK(r.display.size() >= (split.endsWithBreak ? 1u : 0u));
    if (split.endsWithBreak) ORV_FUZZ_CHECK(r.display.back().empty());
    if (align) {
      checkAlignment(r.report, r.display, shown, orv::linesPerPage(profile));
    } else {
      ORV_FUZZ_CHECK(shown == r.report.size());
    }
    for (const auto& [key, text] : profile.lineAnnotations) {
      ORV_FUZZ_CHECK(key >= 0 && static_cast<size_t>(key) <= r.report.size());
      ORV_FUZZ_CHECK(!text.empty() && text.size() <= 100);
      ORV_FUZZ_CHECK(static_cast<unsigned char>(text.front()) > 0x20);
      ORV_FUZZ_CHECK(static_cast<unsigned char>(text.back()) > 0x20);
    }
  }

  orv::LoadedReport raw = orv::LoadRawBytes(file);
  ORV_FUZZ_CHECK(raw.report.size() == split.lines.size());
  checkLines(raw.display, *file);
}
