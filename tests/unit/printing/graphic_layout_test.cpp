// The page layout of "Imprimir" as lists of drawing operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/printing/graphic_layout.h"

namespace orv {
namespace {

using Kind = DrawOp::Kind;

// 10 pixels a millimetre; the printable area starts 5 mm right and 4 mm
// below the paper's corner.
platform::PageMetrics tenPerMm() {
  platform::PageMetrics m;
  m.widthPx = 2970;
  m.horzSizeMm = 297;
  m.heightPx = 2100;
  m.vertSizeMm = 210;
  // 254 pixels an inch vertically, that is 10 a millimetre.
  m.logPixelsY = 254;
  m.offsetXPx = 50;
  m.offsetYPx = 40;
  return m;
}

struct Report {
  std::vector<std::string> text;
  // The views point into text, so the Report must outlive their use.
  std::vector<std::string_view> lines() const { return {text.begin(), text.end()}; }
};

Report numbered(int count, const std::string& prefix = "L") {
  Report r;
  for (int i = 1; i <= count; ++i) r.text.push_back(prefix + std::to_string(i));
  return r;
}

GraphicLayoutInput landscape(bool logo = false) {
  // A 30-pixel line step, a 1000-pixel text block and a 200 by 100 logo. The tests' positions
  // follow from these and tenPerMm.
  GraphicLayoutInput in;
  in.cellHeight = 33;
  in.metrics = tenPerMm();
  in.heightOfA = 30;
  in.blockWidth = 1000;
  in.logoEnabled = logo;
  in.logoWidth = 200;
  in.logoHeight = 100;
  return in;
}

std::vector<DrawOp> of(const DrawList& list, Kind kind) {
  std::vector<DrawOp> out;
  for (const auto& op : list.ops)
    if (op.kind == kind) out.push_back(op);
  return out;
}

// Texts by sheet: a NewPage starts the next one.
std::vector<std::vector<std::string>> sheets(const DrawList& list) {
  // Starts with one sheet, so texts before any NewPage land on the first.
  std::vector<std::vector<std::string>> out(1);
  for (const auto& op : list.ops) {
    if (op.kind == Kind::NewPage) out.emplace_back();
    if (op.kind == Kind::Text) out.back().emplace_back(op.text);
  }
  return out;
}

TEST(GraphicLayout, LandscapeWithLogoAndBarcodeAtTheWorkedPositions) {
  Report r{{"PRIMEIRA", "SEGUNDA"}};
  ReportProfile p;
  p.lineAnnotations[0] = " 12345 ";
  const DrawList list = graphicDrawList(r.lines(), p, landscape(true));

  // The seven ops are font, logo, barcode, first text, pen, rule and second text.
  ASSERT_EQ(list.ops.size(), 7u);
  const DrawOp& font = list.ops[0];
  EXPECT_EQ(font.kind, Kind::Font);
  EXPECT_EQ(font.text, "courier new");
  EXPECT_EQ(font.x, 33);
  EXPECT_EQ(font.y, 0);
  // Logo 6 to 16 mm below the paper's top, centred over the 1000-pixel block
  // that starts 15 mm from the paper's left edge.
  const DrawOp& logo = list.ops[1];
  EXPECT_EQ(logo.kind, Kind::Logo);
  // 15 mm is 150 pixels, or 100 after the 50-pixel offset. Centring 200 in 1000 adds 400, giving
  // 500.
  EXPECT_EQ(logo.x, 150 - 50 + (1000 - 200) / 2);
  // 6 mm is 60 pixels, less the 40-pixel top offset.
  EXPECT_EQ(logo.y, 60 - 40);
  EXPECT_EQ(logo.x2, 200);
  EXPECT_EQ(logo.y2, 100);
  // Barcode ending at the block's right end, from 6 mm down, spaces trimmed.
  const DrawOp& bar = list.ops[2];
  EXPECT_EQ(bar.kind, Kind::Barcode);
  EXPECT_EQ(bar.x, 100 + 1000);
  EXPECT_EQ(bar.y, 20);
  EXPECT_EQ(bar.text, "12345");
  // First line and rule at 19 mm.
  const DrawOp& first = list.ops[3];
  EXPECT_EQ(first.kind, Kind::Text);
  EXPECT_EQ(first.x, 100);
  // 19 mm is 190 pixels, 150 after the offset. The rule lies at that same y across the block, from
  // 100 to 1100.
  EXPECT_EQ(first.y, 190 - 40);
  EXPECT_EQ(first.indent, 0);
  EXPECT_EQ(first.text, "PRIMEIRA");
  EXPECT_EQ(list.ops[4].kind, Kind::Pen);
  const DrawOp& rule = list.ops[5];
  EXPECT_EQ(rule.kind, Kind::Line);
  EXPECT_EQ(rule.x, 100);
  EXPECT_EQ(rule.y, 150);
  EXPECT_EQ(rule.x2, 1100);
  EXPECT_EQ(rule.y2, 150);
  // The next line is one 30-pixel step lower.
  EXPECT_EQ(list.ops[6].y, 150 + 30);
  EXPECT_EQ(list.ops[6].text, "SEGUNDA");
}

TEST(GraphicLayout, LogoWiderThanTheBlockStartsLeftOfTheMargin) {
  Report r{{"x"}};
  ReportProfile p;
  GraphicLayoutInput in = landscape(true);
  in.logoWidth = 1301;
  const auto logos = of(graphicDrawList(r.lines(), p, in), Kind::Logo);
  ASSERT_EQ(logos.size(), 1u);
  EXPECT_EQ(logos[0].x, 100 - 150);  // Trunc(-301 / 2) = -150
}

TEST(GraphicLayout, PortraitLayoutsHaveNoLogoAndTheirOwnCornerAndIndent) {
  struct Case {
    GraphicKind kind;
    int firstY;
    int indent;
  };
  // POR and PO2 start at the printable area's corner; PO3 2 mm below the paper's top.
  for (const Case& c :
       {Case{GraphicKind::POR, 0, 4}, Case{GraphicKind::PO2, 0, 4}, Case{GraphicKind::PO3, 20 - 40, 1}}) {
    Report r{{"a", "b"}};
    ReportProfile p;
    GraphicLayoutInput in = landscape(true);
    in.kind = c.kind;
    const DrawList list = graphicDrawList(r.lines(), p, in);
    const auto texts = of(list, Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].x, 0);
    // For PO3 that is 20 - 40 = -20, above the printable area's corner.
    EXPECT_EQ(texts[0].y, c.firstY);
    EXPECT_EQ(texts[1].y, c.firstY + 30);
    EXPECT_EQ(texts[0].indent, c.indent);
    // Portrait kinds draw neither logo nor rule, even with the logo enabled.
    EXPECT_TRUE(of(list, Kind::Logo).empty());
    EXPECT_TRUE(of(list, Kind::Line).empty());
  }
}

TEST(GraphicLayout, PortraitPagesHoldNinetyLinesAndPO3EndsAPageAtItsLine99) {
  ReportProfile p;
  GraphicLayoutInput in = landscape();
  in.kind = GraphicKind::POR;
  Report r = numbered(91);
  auto pages = sheets(graphicDrawList(r.lines(), p, in));
  ASSERT_EQ(pages.size(), 2u);
  // 91 lines: 90 on the first page and one on the second.
  EXPECT_EQ(pages[0].size(), 90u);

  // An ESC "0" line past the 81st keeps the page from ending at 81; PO3's
  // own limit ends it at 99.
  in.kind = GraphicKind::PO3;
  r = numbered(120);
  // Index 84 is the 85th line, past the 81st.
  r.text[84] =
      "\x1B"
      "0L85";
  pages = sheets(graphicDrawList(r.lines(), p, in));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].size(), 99u);
  EXPECT_EQ(pages[1].front(), "L100");
}

TEST(GraphicLayout, Esc0LineInMidPageReducesTheLineHeightFromThereOn) {
  ReportProfile p;
  Report r = numbered(200);
  r.text[3] =
      "\x1B"
      "0L4";
  const DrawList list = graphicDrawList(r.lines(), p, landscape());
  const auto texts = of(list, Kind::Text);
  // From the ESC 0 line on, y is the line's index on the page times 24, so the fourth line sits at
  // 150 + 72 rather than 150 + 60 + 24.
  EXPECT_EQ(texts[2].y, 150 + 2 * 30);
  EXPECT_EQ(texts[3].y, 150 + 3 * 24);  // 30 - Trunc(6)
  EXPECT_EQ(texts[4].y, 150 + 4 * 24);
  const auto pages = sheets(list);
  ASSERT_EQ(pages.size(), 3u);
  // 200 lines at 81 a page give sheets of 81, 81 and 38. The 82nd text starts the second sheet at
  // the top, 150.
  EXPECT_EQ(pages[0].size(), 81u);
  EXPECT_EQ(pages[1].size(), 81u);
  EXPECT_EQ(texts[81].y, 150);
}

TEST(GraphicLayout, PagesTwoToThreeOfFive) {
  ReportProfile p;
  p.lineAnnotations[0] = "11";    // page 1
  p.lineAnnotations[70] = "22";   // page 2
  p.lineAnnotations[140] = "  ";  // blank: nothing
  Report r = numbered(5 * 65);
  GraphicLayoutInput in = landscape(true);
  in.fromPage = 2;
  in.toPage = 3;
  const DrawList list = graphicDrawList(r.lines(), p, in);
  const auto pages = sheets(list);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].front(), "L66");
  EXPECT_EQ(pages[1].back(), "L195");
  // Each drawn page gets its logo and rule. Only page 2's barcode is drawn: page 1's is out of
  // range and page 3's is blank.
  EXPECT_EQ(of(list, Kind::Logo).size(), 2u);
  EXPECT_EQ(of(list, Kind::Line).size(), 2u);
  const auto bars = of(list, Kind::Barcode);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].text, "22");
  ASSERT_EQ(of(list, Kind::NewPage).size(), 1u);
  // The single break between the drawn pages carries 3 in x, the page it starts.
  EXPECT_EQ(of(list, Kind::NewPage)[0].x, 3);
}

TEST(GraphicLayout, EmptyReportIsOneSheetWithAtMostTheLogo) {
  ReportProfile p;
  Report r;
  DrawList list = graphicDrawList(r.lines(), p, landscape(true));
  // An empty report gives only the font op, then the logo when it is enabled.
  ASSERT_EQ(list.ops.size(), 2u);
  EXPECT_EQ(list.ops[1].kind, Kind::Logo);
  list = graphicDrawList(r.lines(), p, landscape(false));
  ASSERT_EQ(list.ops.size(), 1u);
  EXPECT_EQ(list.ops[0].kind, Kind::Font);
}

TEST(GraphicLayout, FormFeedsPaginateWithoutLosingText) {
  struct Case {
    const char* name;
    Report report;
    std::vector<std::vector<std::string>> expected;
  };
  Report full = numbered(65);
  Report fullThenFF = full;
  // A full page then a form-feed line must break once, without an empty page between.
  fullThenFF.text.insert(fullThenFF.text.end(), {"\f", "x", "y"});
  Report fullThenTextFF = full;
  // On a full page, the text before the form feed gets a page of its own.
  fullThenTextFF.text.insert(fullThenTextFF.text.end(), {"antes\fdepois", "x", "y"});
  std::vector<std::string> page1(full.text.begin(), full.text.end());

  const std::vector<Case> cases = {
      {"form feed on the second-last line is removed", {{"a", "b\fc", "d"}}, {{"a", "bc", "d"}}},
      {"form-feed last line is drawn empty", {{"a", "\f"}}, {{"a", ""}}},
      {"form-feed line ends the page and is not drawn", {{"a", "\f", "b", "c"}}, {{"a"}, {"b", "c"}}},
      {"text around a form feed", {{"a", "antes\fdepois", "b", "c"}}, {{"a", "antes"}, {"depois", "b", "c"}}},
      {"two form feeds in one line", {{"a\f\fb", "c", "d"}}, {{"a"}, {}, {"b", "c", "d"}}},
      {"full page then a form-feed line ends once", fullThenFF, {page1, {"x", "y"}}},
      {"full page: text before the form feed goes to the next page",
       fullThenTextFF,
       {page1, {"antes"}, {"depois", "x", "y"}}},
  };
  ReportProfile p;
  for (const Case& c : cases) {
    const DrawList list = graphicDrawList(c.report.lines(), p, landscape());
    EXPECT_EQ(sheets(list), c.expected) << c.name;
    // Text after a form feed starts at the top of its page.
    for (std::size_t i = 1; i < list.ops.size(); ++i)
      if (list.ops[i - 1].kind == Kind::NewPage && list.ops[i].kind == Kind::Text)
        EXPECT_EQ(list.ops[i].y, 150) << c.name;
  }
}

TEST(GraphicLayout, FontSizeCellHeightAndLayoutKind) {
  ReportProfile p;
  // Landscape is 10 by default, 9 with DC3, still 9 once DC1 is added, and 8 once DC4 is. Portrait
  // kinds keep fixed sizes whatever the flags.
  EXPECT_EQ(graphicFontSize(GraphicKind::Landscape, p), 10);
  p.flagDC3 = true;
  EXPECT_EQ(graphicFontSize(GraphicKind::Landscape, p), 9);
  p.flagDC1 = true;
  EXPECT_EQ(graphicFontSize(GraphicKind::Landscape, p), 9);  // DC3 is tested after DC1
  p.flagDC4 = true;
  EXPECT_EQ(graphicFontSize(GraphicKind::Landscape, p), 8);
  EXPECT_EQ(graphicFontSize(GraphicKind::POR, p), 17);
  EXPECT_EQ(graphicFontSize(GraphicKind::PO2, p), 14);
  EXPECT_EQ(graphicFontSize(GraphicKind::PO3, p), 12);

  // Points at 96 screen pixels an inch: 8->6, 9->7 (6.75), 10->8 (7.5 away from zero), 12->9, 14->11, 17->13.
  const std::pair<int, int> points[] = {{8, 6}, {9, 7}, {10, 8}, {12, 9}, {14, 11}, {17, 13}};
  for (auto [size, pt] : points) EXPECT_EQ(graphicCellHeight(size, 96, 72), pt) << size;
  EXPECT_EQ(graphicCellHeight(10, 96, 300), 33);  // 8 * 300 / 72 = 33.33
  EXPECT_EQ(graphicCellHeight(9, 96, 600), 58);   // 7 * 600 / 72 = 58.33

  // The kind comes from the file name's prefix with case ignored. A folder named por does not
  // count, and PO4 falls back to Landscape.
  EXPECT_EQ(graphicKindOf("C:\\x\\por0001.orvweb"), GraphicKind::POR);
  EXPECT_EQ(graphicKindOf("C:\\x\\Po3a.orvweb"), GraphicKind::PO3);
  EXPECT_EQ(graphicKindOf("C:\\por\\PO2.orvweb"), GraphicKind::PO2);
  EXPECT_EQ(graphicKindOf("C:\\x\\PO4.orvweb"), GraphicKind::Landscape);
  EXPECT_EQ(blockWidthSample(3), ".  ");
  EXPECT_EQ(blockWidthSample(0), "");
}

TEST(GraphicLayout, LogoScaledToTenMillimetres) {
  const platform::PageMetrics m = tenPerMm();          // Z = 100 pixels
  // The logo is scaled to 100 pixels high, 10 mm at 10 per mm. 400 by 150 becomes 100 high and 400
  // × 100 / 150 = 266.67, cut to 266 wide.
  EXPECT_EQ(graphicLogoSize(400, 150, m).width, 266);  // 400 / 1.5 = 266.67
  EXPECT_EQ(graphicLogoSize(400, 150, m).height, 100);
  // A zero-size image, or metrics with no millimetre size, give 0.
  EXPECT_EQ(graphicLogoSize(0, 0, m).width, 0);
  EXPECT_EQ(graphicLogoSize(10, 10, platform::PageMetrics{}).height, 0);
}

TEST(TotalPages, EstimatesThePages) {
  struct Case {
    const char* name;
    Report report;
    bool dc4;
    int pages;
  };
  Report r66 = numbered(66);
  Report ff = numbered(65);
  ff.text.insert(ff.text.end(), {"\f", "x", "y"});
  Report esc = numbered(161);
  // ESC 0 on the first line lets a page hold 80 lines, so 161 lines need three pages.
  esc.text[0] =
      "\x1B"
      "0";
  // A form feed as the last line adds no page.
  Report tailFF = numbered(10);
  tailFF.text.push_back("\f");
  // The full page, the text before the form feed and the rest make three pages, as in the layout
  // test.
  Report fullThenText = numbered(65);
  fullThenText.text.insert(fullThenText.text.end(), {"antes\fdepois", "x", "y"});
  const std::vector<Case> cases = {
      {"empty", {}, false, 1},
      {"65 lines", numbered(65), false, 1},
      {"66 lines", r66, false, 2},
      {"84 lines with DC4", numbered(84), true, 1},
      {"full page then form feed", ff, false, 2},
      {"ESC 0 counts 80 a page", esc, false, 3},
      {"form feed among the last two lines", tailFF, false, 1},
      {"text before a form feed on a full page", fullThenText, false, 3},
  };
  for (const Case& c : cases) {
    ReportProfile p;
    p.flagDC4 = c.dc4;
    EXPECT_EQ(totalpages(c.report.lines(), p), c.pages) << c.name;
  }
}

}  // namespace
}  // namespace orv
