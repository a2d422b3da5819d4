/*
 * Checks PageMarks, which finds the rows where the view draws page marks. A form-feed mark goes on
 * a line that is only a form feed, and a page-length mark goes after every P counted lines, with P
 * switching to 80 at an ESC '0' line. referenceWalk redoes that walk line by line. visible is
 * compared with it on hand-made and randomly generated reports. markPageLength's choice of P,
 * recomputing on update and the mark styles are also checked.
 */
#include "core/viewer/page_marks.h"

#include <gtest/gtest.h>

#include <random>

#include "core/viewer/display_text.h"
#include "core/viewer/report_loader.h"

namespace orv {
namespace {

using Lines = std::vector<std::string>;
using Marks = std::vector<PageMark>;
constexpr auto FF = MarkKind::FormFeed;
constexpr auto PL = MarkKind::PageLength;

std::vector<std::string_view> views(const Lines& lines) { return {lines.begin(), lines.end()}; }

Lines textLines(size_t n) {
  Lines l;
  for (size_t i = 0; i < n; ++i) l.push_back("linha " + std::to_string(i + 1));
  return l;
}

// The walk as the view describes it, one repaint from line 1 to E, 1-based.
Marks referenceWalk(const Lines& lines, int pageLength, size_t firstRow, size_t rowsThatFit) {
  const size_t e = firstRow + 1 + rowsThatFit;
  auto at = [&](size_t number) -> std::string { return number - 1 < lines.size() ? lines[number - 1] : ""; };
  int p = pageLength, c = 0;
  Marks all;
  for (size_t k = 1; k <= e; ++k) {
    const std::string line = at(k);
    ++c;
    // The switch to 80 does not reset the count.
    if (line.size() >= 2 && line[0] == '\x1B' && line[1] == '0') p = 80;
    if (line == "\x0C") {
      all.push_back({k - 1, FF});
      c = 0;
    }
    // The page-length mark goes below line k, on row k, and is left out when the next line holds
    // 0x0C anywhere. The count is then not reset, so it runs past P.
    if (c == p && at(k + 1).find('\x0C') == std::string::npos) {
      all.push_back({k, PL});
      c = 0;
    }
  }
  // Marks above firstRow are dropped only here, after the whole walk, so the count is right for
  // the rows shown.
  Marks shown;
  for (const PageMark& m : all)
    if (m.row >= firstRow) shown.push_back(m);
  return shown;
}

Marks every(size_t first, size_t step, size_t last, MarkKind kind) {
  Marks m;
  for (size_t r = first; r <= last; r += step) m.push_back({r, kind});
  return m;
}

// A REL path gives 65, or 84 with the DC4 flag. The "po" name gives 90 even with the flag still
// set.
TEST(PageMarks, MarkPageLength) {
  ReportProfile p;
  p.inputPath = "C:\\down\\REL0001.orvweb";
  EXPECT_EQ(markPageLength(p), 65);
  p.flagDC4 = true;
  EXPECT_EQ(markPageLength(p), 84);
  p.inputPath = "C:\\down\\po2x.orvweb";
  EXPECT_EQ(markPageLength(p), 90);
}

TEST(PageMarks, FormFeedAndPageLengthMarksInTheVisibleRows) {
  // An aligned L = 65 report: pages of 40, 65 and 10 lines, each closed by a form feed.
  std::string aligned;
  for (size_t n : {40, 65, 10}) {
    for (size_t i = 0; i < n; ++i) aligned += "texto\r\n";
    aligned += "\x0C\r\n";
  }
  ReportProfile profile;
  LoadedReport loaded = LoadReportBytes(std::make_shared<const std::string>(aligned), profile, true);
  Lines alignedLines(loaded.display.begin(), loaded.display.end());
  // The loaded display holds 199 lines, so the form-feed lines fall on rows 65, 131 and 197. After
  // the last one the count restarts, and 65 empty lines later it reaches row 263.
  ASSERT_EQ(alignedLines.size(), 3u * 66 + 1);

  Lines esc0 = textLines(200);
  esc0[2] =
      "\x1B"
      "0 espacamento";
  Lines ffInside = textLines(100);
  ffInside[65] = "abc\x0C";  // not a form-feed line, but holds 0x0C
  ffInside[70] = "\x0C";

  struct Case {
    const char* name;
    Lines lines;
    int pageLength;
    size_t firstRow, rowsThatFit;
    Marks expected;
  };
  Marks alignedMarks = every(65, 66, 197, FF);
  alignedMarks.push_back({263, PL});  // the empty lines past the end count on
  const std::vector<Case> cases = {
      {"aligned L=65: only form-feed marks in the text", alignedLines, 65, 0, 64 * 5, alignedMarks},
      {"POR without form feeds: every 90", textLines(200), 90, 0, 400, every(90, 90, 401, PL)},
      {"ESC 0 on the third line: every 80 from line 1", esc0, 65, 0, 300, every(80, 80, 301, PL)},
      {"DC4 page without form feed: every 84", textLines(300), 84, 0, 200, every(84, 84, 201, PL)},
      {"no mark before a line holding 0x0C", ffInside, 65, 0, 150, {{70, FF}, {136, PL}}},
      {"scrolled: marks above the view are left out", textLines(200), 90, 100, 100, {{180, PL}}},
      {"a page-length mark on row E is drawn", textLines(200), 90, 85, 4, {{90, PL}}},
      {"a form-feed mark on row E is the next repaint's", alignedLines, 65, 60, 4, {}},
      {"far past the end of the text", textLines(10), 90, 1000, 100, every(1080, 90, 1101, PL)},
      {"empty text", {}, 65, 0, 140, every(65, 65, 141, PL)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageMarks marks(views(c.lines), c.pageLength);
    EXPECT_EQ(marks.visible(c.firstRow, c.rowsThatFit), c.expected);
    EXPECT_EQ(marks.visible(c.firstRow, c.rowsThatFit),
              referenceWalk(c.lines, c.pageLength, c.firstRow, c.rowsThatFit));
  }
}

TEST(PageMarks, ESC0AfterThePageLengthStopsThinMarksUntilAFormFeed) {
  // The count has passed 80 when the switch comes, so it never meets P again.
  Lines lines = textLines(300);
  lines[84] =
      "\x1B"
      "0";
  lines[200] = "\x0C";
  PageMarks marks(views(lines), 90);
  EXPECT_EQ(marks.visible(0, 300), (Marks{{200, FF}, {281, PL}}));
}

TEST(PageMarks, EqualsTheWalkOnAGeneratedReport) {
  // The fixed seed makes the 5000 lines the same on every run. The first rows checked include row
  // 3100, near the ESC '0' line, and rows past the end; a fit of 0 is included.
  std::mt19937 rng(1234);
  Lines lines;
  for (int i = 0; i < 5000; ++i) {
    switch (rng() % 40) {
      case 0: lines.push_back("\x0C"); break;
      case 1: lines.push_back("total\x0C"); break;
      case 2: lines.push_back(""); break;
      default: lines.push_back("|000123|JOS\xC9 DA SILVA|"); break;
    }
    if (i == 3100)
      lines.push_back(
          "\x1B"
          "0");
  }
  for (int pageLength : {65, 74, 84, 90}) {
    PageMarks marks(views(lines), pageLength);
    for (size_t first : {size_t{0}, size_t{1}, size_t{64}, size_t{2999}, size_t{3100}, lines.size() - 30, lines.size(),
                         lines.size() + 500}) {
      for (size_t fit : {size_t{0}, size_t{45}, size_t{200}}) {
        SCOPED_TRACE(testing::Message() << "P=" << pageLength << " first=" << first << " fit=" << fit);
        ASSERT_EQ(marks.visible(first, fit), referenceWalk(lines, pageLength, first, fit));
      }
    }
  }
}

TEST(PageMarks, RecomputedWhenTheTextOrTheLengthChanges) {
  auto bytes = std::make_shared<const std::string>();
  DisplayText text;
  Lines lines = textLines(100);
  text.assign(bytes, views(lines));
  PageMarks marks;
  // update reports true when the text or P differs from the last computation, and false when both
  // are unchanged.
  EXPECT_TRUE(marks.update(text, 65));
  EXPECT_FALSE(marks.update(text, 65));
  EXPECT_TRUE(marks.formFeedRows().empty());

  text.replace({10, 0}, {10, 0}, "\x0C\r\n");
  EXPECT_TRUE(marks.update(text, 65));
  EXPECT_EQ(marks.formFeedRows(), (std::vector<size_t>{10}));
  EXPECT_EQ(marks.visible(0, 80), (Marks{{10, FF}, {76, PL}}));

  EXPECT_TRUE(marks.update(text, 90));
  EXPECT_EQ(marks.visible(0, 80), (Marks{{10, FF}}));
}

TEST(PageMarks, DrawingGeometry) {
  // The form-feed mark uses a wider pen, set down from the row's top. The page-length mark uses a
  // thin pen at the top.
  EXPECT_EQ(markStyle(FF).penWidth, 2);
  EXPECT_EQ(markStyle(FF).offsetFromTop, 8);
  EXPECT_EQ(markStyle(FF).red, 128);
  EXPECT_EQ(markStyle(PL).penWidth, 1);
  EXPECT_EQ(markStyle(PL).offsetFromTop, 0);
  EXPECT_EQ(markStyle(PL).green, 192);
}

}  // namespace
}  // namespace orv
