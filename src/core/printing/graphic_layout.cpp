#include "core/printing/graphic_layout.h"

#include <algorithm>
#include <cmath>

#include "core/base/names.h"
#include "core/printing/mm_to_pixel.h"

namespace orv {

namespace {

constexpr char kFormFeed = '\f';
// "PO3" ends its pages at this line; it bounds every page.
constexpr int kMostLines = 99;

bool hasFormFeed(std::string_view line) { return line.find(kFormFeed) != std::string_view::npos; }
bool startsWithEsc0(std::string_view line) { return line.size() >= 2 && line[0] == '\x1B' && line[1] == '0'; }

std::string_view trimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool blank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

DrawOp opOf(DrawOp::Kind kind) {
  DrawOp op;
  op.kind = kind;
  return op;
}

int roundHalfAway(double v) { return static_cast<int>(std::lround(v)); }

// The page's geometry, fixed for the job except the lines per page and H,
// which an ESC "0" line changes.
struct Geometry {
  int left = 0;     // MMtoPixelX(L)
  int top = 0;      // MMtoPixelY(T)
  int textTop = 0;  // MMtoPixelY(T + D)
  int ruleY = 0;    // MMtoPixelY(T + 13)
  int indent = 0;
};

class Layout {
 public:
  Layout(const std::vector<std::string_view>& lines, const ReportProfile& profile, const GraphicLayoutInput& in,
         DrawSink& sink)
      : lines_(lines), profile_(profile), in_(in), sink_(sink), lineHeight_(in.heightOfA) {
    const auto& m = in.metrics;
    auto mmX = [&](double mm) { return mmToPixel(mm, m.widthPx, m.horzSizeMm, m.offsetXPx); };
    auto mmY = [&](double mm) { return mmToPixel(mm, m.heightPx, m.vertSizeMm, m.offsetYPx); };
    double L = 15, T = 6, D = 13;
    linesPerPage_ = linesPerPage(profile);
    logo_ = in.logoEnabled;
    if (in.kind != GraphicKind::Landscape) {
      linesPerPage_ = 90;
      L = T = D = 0;
      logo_ = false;
      if (in.kind == GraphicKind::PO3) {
        geo_.indent = 1;
        T = 2;
      } else {
        geo_.indent = 4;
      }
    }
    geo_.left = mmX(L);
    geo_.top = mmY(T);
    geo_.textTop = mmY(T + D);
    geo_.ruleY = mmY(T + 13);
  }

  void run() {
    DrawOp font = opOf(DrawOp::Kind::Font);
    font.text = kGraphicFontName;
    font.x = in_.cellHeight;
    font.y = profile_.flagDC4 ? 1 : 0;
    sink_.draw(font);
    if (logo_ && inRange()) drawLogo();

    const long count = static_cast<long>(lines_.size());
    auto note = profile_.lineAnnotations.lower_bound(0);
    std::string cleaned;
    for (long i = 0; i < count; ++i) {
      const std::string_view line = lines_[static_cast<std::size_t>(i)];
      ++counter_;
      if (startsWithEsc0(line)) {
        linesPerPage_ = 81;
        lineHeight_ = in_.heightOfA - static_cast<int>(std::trunc(in_.heightOfA * 0.2));
      }
      while (note != profile_.lineAnnotations.end() && note->first < i) ++note;
      if (note != profile_.lineAnnotations.end() && note->first == i && !blank(note->second) && inRange()) {
        DrawOp bar = opOf(DrawOp::Kind::Barcode);
        bar.x = geo_.left + in_.blockWidth;
        bar.y = geo_.top;
        bar.text = trimSpaces(note->second);
        sink_.draw(bar);
      }

      if (hasFormFeed(line) && i < count - 2) {
        splitAtFormFeeds(line);
        continue;
      }
      if (hasFormFeed(line)) {
        // A form feed among the last two lines would only leave a blank sheet.
        cleaned.assign(line);
        cleaned.erase(std::remove(cleaned.begin(), cleaned.end(), kFormFeed), cleaned.end());
        drawLine(cleaned, true);
      } else {
        drawLine(line, false);
      }
      const bool nextFits = i + 1 < count && !hasFormFeed(lines_[static_cast<std::size_t>(i + 1)]);
      // An ESC "0" line that lowers the lines per page (90 or 84 to 81) past
      // the page's counter would keep the page from ending at all, and the rest
      // of the report would run off the sheet: such a page ends at line 99 like
      // a "PO3" one, which the reduced line height still fits on the sheet.
      if ((counter_ == linesPerPage_ && nextFits) || (in_.kind == GraphicKind::PO3 && counter_ == kMostLines) ||
          (counter_ == kMostLines && nextFits))
        endPage();
    }
  }

 private:
  bool inRange() const { return in_.fromPage <= page_ && page_ <= in_.toPage; }

  // Like a printer fed these bytes: the text before a form feed stays on the
  // current page (or opens the next when this one is full), the form feed
  // ends the page, the text after it begins the next one.
  void splitAtFormFeeds(std::string_view line) {
    std::size_t from = 0;
    for (bool first = true;; first = false) {
      const std::size_t ff = line.find(kFormFeed, from);
      const std::string_view piece = line.substr(from, ff == std::string_view::npos ? ff : ff - from);
      if (!piece.empty()) {
        if (first && counter_ > linesPerPage_) {
          endPage();
          counter_ = 1;
        } else if (!first) {
          ++counter_;
        }
        drawLine(piece, false);
      }
      if (ff == std::string_view::npos) return;
      endPage();
      from = ff + 1;
    }
  }

  void drawLine(std::string_view text, bool transient) {
    const bool in = inRange();
    if (in) {
      DrawOp op = opOf(DrawOp::Kind::Text);
      op.x = geo_.left;
      op.y = geo_.textTop + (counter_ - 1) * lineHeight_;
      op.indent = geo_.indent;
      op.text = text;
      op.transient = transient;
      sink_.draw(op);
    }
    if (counter_ == 1 && in) {
      sink_.draw(opOf(DrawOp::Kind::Pen));
      if (logo_) {
        DrawOp rule = opOf(DrawOp::Kind::Line);
        rule.x = geo_.left;
        rule.y = geo_.ruleY;
        rule.x2 = geo_.left + in_.blockWidth;
        rule.y2 = geo_.ruleY;
        sink_.draw(rule);
      }
    }
  }

  void endPage() {
    ++page_;
    if (in_.fromPage < page_ && page_ <= in_.toPage) {
      DrawOp op = opOf(DrawOp::Kind::NewPage);
      op.x = page_;
      sink_.draw(op);
    }
    counter_ = 0;
    if (logo_ && inRange()) drawLogo();
  }

  void drawLogo() {
    DrawOp op = opOf(DrawOp::Kind::Logo);
    // Integer division truncates toward zero: a logo wider than the block
    // starts left of the margin by half the difference.
    op.x = geo_.left + (in_.blockWidth - in_.logoWidth) / 2;
    op.y = geo_.top;
    op.x2 = in_.logoWidth;
    op.y2 = in_.logoHeight;
    sink_.draw(op);
  }

  const std::vector<std::string_view>& lines_;
  const ReportProfile& profile_;
  const GraphicLayoutInput& in_;
  DrawSink& sink_;
  Geometry geo_;
  bool logo_ = false;
  int linesPerPage_ = 65;
  int lineHeight_ = 0;
  int page_ = 1;
  int counter_ = 0;
};

}  // namespace

GraphicKind graphicKindOf(std::string_view inputPath) {
  const std::string prefix = namePrefix(inputPath);
  if (prefix == "POR") return GraphicKind::POR;
  if (prefix == "PO2") return GraphicKind::PO2;
  if (prefix == "PO3") return GraphicKind::PO3;
  return GraphicKind::Landscape;
}

int graphicFontSize(GraphicKind kind, const ReportProfile& profile) {
  switch (kind) {
    case GraphicKind::POR: return 17;
    case GraphicKind::PO2: return 14;
    case GraphicKind::PO3: return 12;
    case GraphicKind::Landscape: break;
  }
  int size = 10;
  if (profile.flagDC1) size = 8;
  if (profile.flagDC3) size = 9;
  if (profile.flagDC4) size = 8;
  return size;
}

int graphicCellHeight(int printFontSize, int screenPixelsPerInch, int printerPixelsPerInchY) {
  if (screenPixelsPerInch <= 0) return 0;
  const int points = roundHalfAway(printFontSize * 72.0 / screenPixelsPerInch);
  return roundHalfAway(points * static_cast<double>(printerPixelsPerInchY) / 72.0);
}

int totalpages(const std::vector<std::string_view>& lines, const ReportProfile& profile) {
  const long count = static_cast<long>(lines.size());
  int pages = 1;
  long counter = 0;
  long perPage = linesPerPage(profile);
  for (long i = 0; i < count; ++i) {
    const std::string_view line = lines[static_cast<std::size_t>(i)];
    ++counter;
    if (startsWithEsc0(line)) perPage = 80;
    if (hasFormFeed(line) && i < count - 2) {
      // As the layout splits it: text before the first form feed on a full
      // page opens a page of its own, and every form feed ends one.
      const std::size_t first = line.find(kFormFeed);
      if (first > 0 && counter > perPage) ++pages;
      pages += static_cast<int>(std::count(line.begin(), line.end(), kFormFeed));
      counter = line.size() > line.rfind(kFormFeed) + 1 ? 1 : 0;
      continue;
    }
    if (counter == perPage && i + 1 < count && !hasFormFeed(lines[static_cast<std::size_t>(i + 1)])) {
      ++pages;
      counter = 0;
    }
  }
  return pages;
}

std::size_t longestLine(const std::vector<std::string_view>& lines) {
  std::size_t longest = 0;
  for (auto l : lines) longest = std::max(longest, l.size());
  return longest;
}

std::string blockWidthSample(std::size_t length) {
  if (length == 0) return {};
  std::string s(length, ' ');
  s[0] = '.';
  return s;
}

void DrawList::draw(const DrawOp& op) {
  DrawOp copy = op;
  if (op.transient) {
    storage.emplace_back(op.text);
    copy.text = storage.back();
    copy.transient = false;
  }
  ops.push_back(copy);
}

void layoutGraphicReport(const std::vector<std::string_view>& lines, const ReportProfile& profile,
                         const GraphicLayoutInput& input, DrawSink& sink) {
  Layout(lines, profile, input, sink).run();
}

DrawList graphicDrawList(const std::vector<std::string_view>& lines, const ReportProfile& profile,
                         const GraphicLayoutInput& input) {
  DrawList list;
  list.ops.reserve(lines.size() + 16);
  layoutGraphicReport(lines, profile, input, list);
  return list;
}

LogoSize graphicLogoSize(int naturalWidth, int naturalHeight, const platform::PageMetrics& m) {
  const int z =
      mmToPixel(11, m.heightPx, m.vertSizeMm, m.offsetYPx) - mmToPixel(1, m.heightPx, m.vertSizeMm, m.offsetYPx);
  if (z <= 0 || naturalWidth <= 0 || naturalHeight <= 0) return {};
  const double ratio = static_cast<double>(naturalHeight) / z;
  return {static_cast<int>(std::trunc(naturalWidth / ratio)), static_cast<int>(std::trunc(naturalHeight / ratio))};
}

}  // namespace orv
