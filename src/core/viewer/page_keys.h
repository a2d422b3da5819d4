// Ctrl+PgUp and Ctrl+PgDn in the report view: jump between form-feed lines.
#pragma once

#include <cstddef>
#include <vector>

#include "core/viewer/display_text.h"

namespace orv {

enum class PageKey { CtrlPageUp, CtrlPageDown };

/// What the view does with the key. When `handled`, it scrolls `topLine` to
/// the top (as far as it can scroll), puts the caret at `caret` and swallows
/// the key; otherwise the key goes on to the view's own handling.
struct PageKeyResult {
  bool handled = false;
  size_t topLine = 0;
  TextPos caret;
  friend bool operator==(const PageKeyResult&, const PageKeyResult&) = default;
};

/// Ctrl+PgUp goes to the nearest form-feed line above the caret's line, or to
/// the first line (not handled when the caret is already on it); Ctrl+PgDn to
/// the nearest form-feed line below it (not handled when there is none). The
/// caret keeps its column. `formFeedRows` is `PageMarks::formFeedRows()` of the
/// current text, ascending. O(log n).
PageKeyResult pageKeyTarget(PageKey key, TextPos caret, const std::vector<size_t>& formFeedRows);

}  // namespace orv
