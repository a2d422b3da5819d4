// Any report text laid out for graphic printing. The first bytes give the
// name's prefix (and so the layout), the control flags, the logo, the page
// metrics and the font's height; the rest is the report. Every text lies on
// the page, "all pages" opens one sheet per page after the first, a page
// range draws exactly the operations of its pages, and the estimate is at
// least one page.
// dictionary: report.dict
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "core/base/lines.h"
#include "core/printing/graphic_layout.h"
#include "core/printing/mm_to_pixel.h"
#include "fuzz_target.h"

namespace {

constexpr size_t kHeader = 12;
// The most lines a page can get: PO3 ends its page at 99.
constexpr int kMaxRows = 99;
// An "A" of fewer pixels is no print font; it also keeps the reduced line
// height of ESC "0" a fifth smaller, as it is for real fonts.
constexpr int kMinFont = 5;

struct PagedOp {
  int page;
  orv::DrawOp op;
};

// The operations of an "all pages" run, each with the report page it is on.
std::vector<PagedOp> paged(const orv::DrawList& list) {
  std::vector<PagedOp> out;
  int page = 1;
  for (const auto& op : list.ops) {
    if (op.kind == orv::DrawOp::Kind::NewPage) page = op.x;
    out.push_back({page, op});
  }
  return out;
}

bool sameOp(const orv::DrawOp& a, const orv::DrawOp& b) {
  return a.kind == b.kind && a.x == b.x && a.y == b.y && a.x2 == b.x2 && a.y2 == b.y2 && a.indent == b.indent &&
         a.text == b.text;
}

}  // namespace

ORV_FUZZ_TARGET(graphic_layout) {
  if (bytes.size() < kHeader) return;
  auto b = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  static const char* const kPrefixes[] = {"POR", "po2", "Po3", "REL"};
  const std::string name = (b(0) & 4 ? std::string(bytes.substr(1, 3)) : std::string(kPrefixes[b(0) % 4])) + "X.orvweb";
  const std::string_view report = bytes.substr(kHeader);

  orv::ReportProfile profile;
  profile.flagDC1 = b(4) & 1;
  profile.flagDC3 = b(4) & 2;
  profile.flagDC4 = b(4) & 4;
  const auto lines = orv::splitLines(report).lines;
  const size_t every = 1 + b(5) % 16;
  for (size_t i = 0; i < lines.size(); i += every)
    profile.lineAnnotations[static_cast<long>(i)] = (b(5) & 16) ? " 123 " : " ";

  orv::GraphicLayoutInput in;
  in.kind = orv::graphicKindOf(name);
  // A page 150 to 430 mm high at 100 to 600 pixels per inch, offsets under 3 mm.
  auto& m = in.metrics;
  m.horzSizeMm = 150 + b(6) % 128 * 2;
  m.vertSizeMm = 150 + b(7) % 128 * 2;
  m.widthPx = static_cast<int>(m.horzSizeMm * (4 + b(8) % 20));
  m.heightPx = static_cast<int>(m.vertSizeMm * (4 + b(9) % 20));
  m.offsetXPx = b(10) % 12;
  m.offsetYPx = b(11) % 12;
  m.logPixelsY = 100;
  // The text starts at most 19 mm down; the font is small enough for the most rows a page can hold.
  const int textTop = orv::mmToPixel(19, m.heightPx, m.vertSizeMm, m.offsetYPx);
  const int room = (m.heightPx - textTop) / kMaxRows;
  if (room < kMinFont) return;
  in.heightOfA = kMinFont + b(9) % (room - kMinFont + 1);
  in.cellHeight = in.heightOfA + in.heightOfA / 4;
  in.blockWidth = static_cast<int>(orv::longestLine(lines) % 200) * (1 + b(8) % 4);
  in.logoEnabled = b(4) & 8;
  const auto logo = orv::graphicLogoSize(30 + b(10), 10 + b(11), m);
  in.logoWidth = logo.width;
  in.logoHeight = logo.height;

  const int estimate = orv::totalpages(lines, profile);
  ORV_FUZZ_CHECK(estimate >= 1);

  const orv::DrawList all = orv::graphicDrawList(lines, profile, in);
  const std::vector<PagedOp> ops = paged(all);
  int newPages = 0;
  for (const auto& [page, op] : ops) {
    if (op.kind == orv::DrawOp::Kind::NewPage) {
      ++newPages;
      ORV_FUZZ_CHECK(op.x == newPages + 1);  // sheets follow the report's pages one by one
    }
    if (op.kind == orv::DrawOp::Kind::Text) {
      // On the paper: positions are measured from its edge, so a printer whose
      // unprintable margin is wider than "PO3"'s 2 mm clips the top of the line,
      // as it clips whatever lies beyond the printable area.
      ORV_FUZZ_CHECK(op.x + m.offsetXPx >= 0 && op.x < m.widthPx);
      // The page's rows end where the most rows a page can hold end (inside the paper by the font's choice).
      ORV_FUZZ_CHECK(op.y + m.offsetYPx >= 0 && op.y + in.heightOfA <= textTop + kMaxRows * in.heightOfA);
    }
  }
  const int pages = newPages + 1;
  ORV_FUZZ_CHECK(!ops.empty() && ops.front().op.kind == orv::DrawOp::Kind::Font);

  // A range draws the operations of its pages, in order, and nothing else.
  const int firstFrom = 1 + b(6) % 3;
  for (int from = firstFrom; from <= std::min(pages + 1, firstFrom + 4); ++from) {
    in.fromPage = from;
    in.toPage = from + b(7) % 3;
    const orv::DrawList part = orv::graphicDrawList(lines, profile, in);
    std::vector<orv::DrawOp> expected;
    for (const auto& [page, op] : ops) {
      if (page < from || page > in.toPage) continue;
      if (op.kind == orv::DrawOp::Kind::NewPage && page == from) continue;  // the range begins on the first sheet
      if (op.kind == orv::DrawOp::Kind::Font) continue;
      expected.push_back(op);
    }
    ORV_FUZZ_CHECK(!part.ops.empty() && part.ops.front().kind == orv::DrawOp::Kind::Font);
    ORV_FUZZ_CHECK(part.ops.size() == expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i) ORV_FUZZ_CHECK(sameOp(part.ops[i + 1], expected[i]));
  }
}
