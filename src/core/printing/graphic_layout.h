// The layout of a report on a page printer ("Imprimir"): where every line,
// the logo, the rule and the barcodes go, as a list of drawing operations in
// device pixels. Pure: the caller measures the font and applies the list.
#pragma once

#include <climits>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/report_profile.h"
#include "platform/printers.h"

namespace orv {

inline constexpr const char* kGraphicJobTitle = "Impressao orvPC";
inline constexpr const char* kGraphicFontName = "courier new";

/// The four layouts, by the upper-cased name prefix of the input file.
enum class GraphicKind { Landscape, POR, PO2, PO3 };
GraphicKind graphicKindOf(std::string_view inputPath);

/// `printFontSize` of the layout: 17, 14, 12 for the portrait kinds; the
/// landscape one 10, 8 with DC1, 9 with DC3, 8 with DC4 (the last true test wins).
int graphicFontSize(GraphicKind kind, const ReportProfile& profile);

/// The font's cell height in device pixels: the size becomes whole points at
/// the screen's pixels per inch, then device pixels at the printer's; both
/// roundings take halves away from zero.
int graphicCellHeight(int printFontSize, int screenPixelsPerInch, int printerPixelsPerInchY);

/// The number of pages the report is expected to fill, which bounds the print
/// dialog's range. An ESC "0" line counts 80 lines a page from there on.
int totalpages(const std::vector<std::string_view>& lines, const ReportProfile& profile);

/// Longest line in bytes (control bytes count); the text block is measured on it.
std::size_t longestLine(const std::vector<std::string_view>& lines);
/// The text measured for the block width W: "." followed by spaces, `length`
/// characters in all; empty for 0.
std::string blockWidthSample(std::size_t length);

/// One drawing step on the page canvas.
struct DrawOp {
  enum class Kind : unsigned char {
    Font,     ///< text: the face; x: cell height; y: 1 for bold
    Text,     ///< (x, y) top left of the cell; indent spaces then text
    Pen,      ///< black pen
    Line,     ///< from (x, y) to (x2, y2)
    Logo,     ///< the logo stretched into x, y, width x2, height y2
    Barcode,  ///< `i128c` ending at x, bars from y; text: the digits
    NewPage,  ///< ends the sheet and opens the next; x: the report page now begun
  };
  Kind kind = Kind::Text;
  int x = 0, y = 0, x2 = 0, y2 = 0;
  int indent = 0;
  std::string_view text;
  bool transient = false;  ///< text lives only during the call (a list copies it)
};

/// What the layout needs besides the report lines and the profile.
struct GraphicLayoutInput {
  GraphicKind kind = GraphicKind::Landscape;
  int cellHeight = 0;  ///< of the font, device pixels
  platform::PageMetrics metrics;
  int heightOfA = 0;   ///< h: the height of "A" in the font
  int blockWidth = 0;  ///< W: blockWidthSample(longestLine) in the font
  bool logoEnabled = false;
  int logoWidth = 0, logoHeight = 0;  ///< drawing size, device pixels
  int fromPage = 1;
  int toPage = INT_MAX;  ///< "all pages" runs to the report's end, however long
};

/// Receives the operations as they are laid out. The text of an operation is
/// valid during the call only.
class DrawSink {
 public:
  virtual ~DrawSink() = default;
  virtual void draw(const DrawOp& op) = 0;
};

/// Lays out one copy (`printreportnow`). Pages before `fromPage` are laid out
/// and not drawn, the first page in range falls on the first sheet, pages
/// after `toPage` are dropped. A form feed in one of the last two lines is
/// removed; elsewhere it ends the page where it stands, and the text around
/// it is kept (before it on the current page, or the next one when that is
/// full; after it on the next page).
void layoutGraphicReport(const std::vector<std::string_view>& lines, const ReportProfile& profile,
                         const GraphicLayoutInput& input, DrawSink& sink);

/// The operations of one copy as a list; texts that are not the report's own
/// bytes (form feeds removed) are kept in `storage`.
struct DrawList final : DrawSink {
  std::vector<DrawOp> ops;
  std::deque<std::string> storage;
  void draw(const DrawOp& op) override;
};

DrawList graphicDrawList(const std::vector<std::string_view>& lines, const ReportProfile& profile,
                         const GraphicLayoutInput& input);

/// The drawing size of a logo of natural size w x h scaled to 10 mm height
/// (Z = MMtoPixelY(11) - MMtoPixelY(1) pixels): Trunc(w / r) x Trunc(h / r)
/// with r = h / Z; 0 x 0 when there is nothing to scale.
struct LogoSize {
  int width = 0, height = 0;
};
LogoSize graphicLogoSize(int naturalWidth, int naturalHeight, const platform::PageMetrics& metrics);

}  // namespace orv
