/*
 * Finds the page-key target by binary search over the ascending form-feed rows.
 */
#include "core/viewer/page_keys.h"

#include <algorithm>

namespace orv {

PageKeyResult pageKeyTarget(PageKey key, TextPos caret, const std::vector<size_t>& formFeedRows) {
  const auto& ff = formFeedRows;
  size_t target = 0;
  if (key == PageKey::CtrlPageUp) {
    if (caret.line == 0) return {};
    // lower_bound leaves out a form feed on the caret's own line, so row 10 with feeds {10, 40}
    // goes to row 0.
    auto it = std::lower_bound(ff.begin(), ff.end(), caret.line);
    if (it != ff.begin()) target = *std::prev(it);
  } else {
    auto it = std::upper_bound(ff.begin(), ff.end(), caret.line);
    if (it == ff.end()) return {};
    target = *it;
  }
  return {true, target, {target, caret.col}};
}

}  // namespace orv
