#include "core/viewer/page_marks.h"

#include <algorithm>

#include "core/base/names.h"
#include "core/viewer/display_text.h"
#include "core/viewer/report_loader.h"

namespace orv {

int markPageLength(int linesPerPage, bool portraitKind) { return portraitKind ? 90 : linesPerPage; }

int markPageLength(const ReportProfile& profile) {
  return markPageLength(linesPerPage(profile), isPortraitKind(profile.inputPath));
}

PageMarks::PageMarks(const std::vector<std::string_view>& lines, int pageLength)
    : lineCount_(lines.size()), pageLength_(pageLength) {
  const size_t n = lines.size();
  // A length of 0 or less never equals the count, as in the walk.
  size_t p = pageLength > 0 ? static_cast<size_t>(pageLength) : 0;
  size_t c = 0;
  for (size_t k = 0; k < n; ++k) {
    std::string_view line = lines[k];
    ++c;
    if (startsWithEsc0(line)) p = kEsc0PageLength;
    if (isFormFeedLine(line)) {
      marks_.push_back({k, MarkKind::FormFeed});
      formFeeds_.push_back(k);
      c = 0;
    }
    if (c == p) {
      std::string_view next = k + 1 < n ? lines[k + 1] : std::string_view{};
      // A form feed further on the next line gets its own mark instead.
      if (next.find(kFormFeed) == std::string_view::npos) {
        marks_.push_back({k + 1, MarkKind::PageLength});
        c = 0;
      }
    }
  }
  countAtEnd_ = c;
  lengthAtEnd_ = p;
  computed_ = true;
}

bool PageMarks::update(const DisplayText& text, int pageLength) {
  if (computed_ && revision_ == text.revision() && pageLength_ == pageLength) return false;
  *this = PageMarks(text.lines(), pageLength);
  revision_ = text.revision();
  return true;
}

std::vector<PageMark> PageMarks::visible(size_t firstRow, size_t rowsThatFit) const {
  std::vector<PageMark> out;
  out.reserve(4);  // a screenful rarely holds more; keeps a repaint to one allocation
  // The walk's last line E (1-based) is row E - 1; its page-length mark would go on row E.
  const size_t lastStep = firstRow + 1 + rowsThatFit;
  auto it = std::lower_bound(marks_.begin(), marks_.end(), firstRow,
                             [](const PageMark& m, size_t row) { return m.row < row; });
  for (; it != marks_.end() && it->row <= lastStep; ++it) {
    if (it->kind == MarkKind::FormFeed && it->row == lastStep) break;
    out.push_back(*it);
  }
  // Beyond the text every line is empty: the count runs on from its state at
  // the end and marks every P lines, unless it already passed P for good.
  const size_t p = lengthAtEnd_;
  if (p == 0 || countAtEnd_ >= p) return out;
  const size_t first = lineCount_ + (p - countAtEnd_);
  size_t row = first;
  if (firstRow > first) row = first + (firstRow - first + p - 1) / p * p;
  for (; row <= lastStep; row += p) out.push_back({row, MarkKind::PageLength});
  return out;
}

}  // namespace orv
