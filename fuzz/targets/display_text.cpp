// The view's editable text under a script of edits taken from the input: the
// last bytes pick the ranges, the rest is the loaded report and the inserted
// texts. Offsets and positions agree, and undo gives back the text as it was.
// Then find: a piece of a line of the edited text is found from the top, at
// or before where it was taken, in either case mode.
// dictionary: report.dict
#include <memory>
#include <string>
#include <vector>

#include "core/viewer/display_text.h"
#include "core/viewer/find_text.h"
#include "core/viewer/report_loader.h"
#include "fuzz_target.h"

namespace {

// Line breaks of inserted text come back as CR LF.
std::string withCrLf(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' || s[i] == '\n') {
      if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
      out += "\r\n";
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

ORV_FUZZ_TARGET(display_text) {
  constexpr size_t kStep = 5;
  const size_t scriptSize = std::min<size_t>(bytes.size() / 2, 16 * kStep) / kStep * kStep;
  std::string_view text = bytes.substr(0, bytes.size() - scriptSize);
  std::string_view script = bytes.substr(text.size());

  auto file = std::make_shared<const std::string>(text);
  orv::ReportProfile profile;
  orv::LoadedReport loaded = orv::LoadReportBytes(file, profile, true);
  orv::DisplayText view;
  view.assign(file, loaded.display);

  std::vector<std::string> before;  // the text before each edit still undoable
  for (size_t at = 0; at + kStep <= script.size(); at += kStep) {
    auto b = [&](size_t i) { return static_cast<unsigned char>(script[at + i]); };
    const size_t lines = view.lineCount() + 1;
    orv::TextPos from{b(1) % lines, b(2) % 90u};
    orv::TextPos to{b(3) % lines, b(4) % 90u};
    ORV_FUZZ_CHECK(view.text().size() == view.length());
    ORV_FUZZ_CHECK(view.posOf(view.offsetOf(from)) == view.clamp(from));
    switch (b(0) % 3) {
      case 0:
      case 1: {
        const size_t start = b(0) % (text.size() + 1);
        const std::string_view inserted = text.substr(start, b(0) % 17);
        const orv::TextPos first = std::min(view.clamp(from), view.clamp(to));
        before.push_back(view.text());
        const orv::TextPos after = view.replace(from, to, inserted);
        ORV_FUZZ_CHECK(view.textBetween(first, after) == withCrLf(inserted));
        break;
      }
      default:
        if (before.empty()) {
          ORV_FUZZ_CHECK(!view.undo());
        } else {
          ORV_FUZZ_CHECK(view.undo());
          ORV_FUZZ_CHECK(view.text() == before.back());
          before.pop_back();
        }
    }
  }

  if (view.lineCount() == 0 || script.empty()) return;
  const auto pick = [&](size_t i) { return static_cast<unsigned char>(script[i % script.size()]); };
  const size_t row = (pick(0) * 256u + pick(1)) % view.lineCount();
  const std::string_view line = view.line(row);
  const size_t col = line.empty() ? 0 : pick(2) % line.size();
  const std::string_view needle = line.substr(col, 1 + pick(3) % 8);
  for (bool matchCase : {true, false}) {
    const auto hit = orv::findText(view.lines(), {0, 0}, needle, {matchCase, false});
    if (needle.empty()) {
      ORV_FUZZ_CHECK(!hit);
      continue;
    }
    ORV_FUZZ_CHECK(hit && hit->from.line == hit->to.line && hit->to.col - hit->from.col == needle.size());
    ORV_FUZZ_CHECK(hit->from <= (orv::TextPos{row, col}));
    if (matchCase) ORV_FUZZ_CHECK(view.line(hit->from.line).substr(hit->from.col, needle.size()) == needle);
  }
}
