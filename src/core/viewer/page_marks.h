// The page marks the report view draws over its text, so the user sees where
// the printed pages break. Computed once per change of the display text; a
// repaint then only asks for the marks of its rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/base/report_profile.h"

namespace orv {

class DisplayText;

enum class MarkKind {
  FormFeed,    ///< through a form-feed line
  PageLength,  ///< at the top of the line that starts a page without form feed
};

struct PageMark {
  size_t row = 0;  ///< 0-based display line the mark is drawn on
  MarkKind kind = MarkKind::FormFeed;
  friend bool operator==(const PageMark&, const PageMark&) = default;
};

/// How a mark is drawn: a solid horizontal line across the whole view.
struct MarkStyle {
  uint8_t red, green, blue;
  int penWidth;       ///< pixels
  int offsetFromTop;  ///< pixels below the top of the mark's row
};
inline constexpr MarkStyle kFormFeedMarkStyle{128, 128, 128, 2, 8};
inline constexpr MarkStyle kPageLengthMarkStyle{192, 192, 192, 1, 0};
inline constexpr const MarkStyle& markStyle(MarkKind k) {
  return k == MarkKind::FormFeed ? kFormFeedMarkStyle : kPageLengthMarkStyle;
}

/// The page length the marks start with: 90 for the portrait kinds, else `linesPerPage`.
int markPageLength(int linesPerPage, bool portraitKind);
/// The same from the run's profile (kind taken from `inputPath`, flags from the last load).
int markPageLength(const ReportProfile& profile);
/// A line starting with ESC "0" switches the marks to this length from that line on.
inline constexpr int kEsc0PageLength = 80;

/// Every mark of a display text, as the view's walk from line 1 finds them:
/// count the lines; a form-feed line gets its mark and restarts the count; at
/// count == P a page-length mark goes on the next line unless that line holds
/// a 0x0C anywhere; from a line starting with ESC "0" on, P is 80. Lines past
/// the end of the text count as empty lines, so page-length marks go on after
/// the last line.
class PageMarks {
 public:
  PageMarks() = default;
  /// One pass over `lines`, O(n). `pageLength` is `markPageLength(...)`.
  PageMarks(const std::vector<std::string_view>& lines, int pageLength);

  /// Recomputes only when the text's revision or the page length changed;
  /// true when it did. Lets the view call it on every repaint.
  bool update(const DisplayText& text, int pageLength);

  /// The marks a repaint draws, in row order: those the walk finds up to line
  /// E = firstRow + 1 + rowsThatFit (1-based) that are not above `firstRow`.
  /// Rows past the end of the text are answered arithmetically.
  /// O(log n + marks returned).
  std::vector<PageMark> visible(size_t firstRow, size_t rowsThatFit) const;

  /// Rows of the form-feed lines, ascending (for the page keys).
  const std::vector<size_t>& formFeedRows() const { return formFeeds_; }
  /// Marks within the text and the one on the first row past its end.
  const std::vector<PageMark>& marks() const { return marks_; }

 private:
  std::vector<PageMark> marks_;
  std::vector<size_t> formFeeds_;
  size_t lineCount_ = 0;
  int pageLength_ = 0;
  // The walk's state after the last text line: the empty lines beyond it go
  // on counting from here.
  size_t countAtEnd_ = 0;
  size_t lengthAtEnd_ = 0;
  unsigned long revision_ = 0;
  bool computed_ = false;
};

}  // namespace orv
