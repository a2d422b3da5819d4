/*
 * Holds the view's text as line views over the loaded bytes or over strings kept in edits_, so
 * unchanged lines are never copied. replace rebuilds only the lines it touches, records the
 * removed text for undo and bumps the revision. The new revision makes the line-offset table
 * shared by length, offsetOf and posOf rebuild on next use.
 */
#include "core/viewer/display_text.h"

#include <algorithm>

#include "core/base/lines.h"

namespace orv {

void DisplayText::assign(std::shared_ptr<const std::string> bytes, std::vector<std::string_view> lines) {
  bytes_ = std::move(bytes);
  lines_ = std::move(lines);
  edits_.clear();
  undo_.clear();
  modified = false;
  ++revision_;
}

void DisplayText::clear() { assign(nullptr, {}); }

std::string_view DisplayText::own(std::string s) {
  // Deque push_back keeps earlier strings in place, so views into them stay valid.
  edits_.push_back(std::move(s));
  return edits_.back();
}

TextPos DisplayText::end() const {
  if (lines_.empty()) return {0, 0};
  return {lines_.size() - 1, lines_.back().size()};
}

TextPos DisplayText::clamp(TextPos p) const {
  if (lines_.empty()) return {0, 0};
  if (p.line >= lines_.size()) return end();
  p.col = std::min(p.col, lines_[p.line].size());
  return p;
}

std::string DisplayText::textBetween(TextPos from, TextPos to) const {
  from = clamp(from);
  to = clamp(to);
  // Example: lines "ab" and "cd", from {0,1} to {1,1}, gives "b\r\nc".
  if (to < from) std::swap(from, to);
  std::string out;
  if (lines_.empty()) return out;
  for (size_t i = from.line; i <= to.line; ++i) {
    std::string_view l = lines_[i];
    size_t b = i == from.line ? from.col : 0;
    size_t e = i == to.line ? to.col : l.size();
    out.append(l.substr(b, e - b));
    if (i != to.line) out.append("\r\n");
  }
  return out;
}

TextPos DisplayText::replace(TextPos from, TextPos to, std::string_view text) {
  from = clamp(from);
  to = clamp(to);
  if (to < from) std::swap(from, to);
  Undo u{from, {}, textBetween(from, to)};
  // An empty text gets one empty line, so there is a line to edit at {0,0}.
  if (lines_.empty()) lines_.emplace_back();

  LineSplit parts = splitLines(text);
  std::vector<std::string_view> pieces = parts.lines;
  // An empty text, or one ending in a break, adds an empty last piece so the tail still has a line
  // to join.
  if (pieces.empty() || parts.endsWithBreak) pieces.emplace_back();

  const std::string head(lines_[from.line].substr(0, from.col));
  const std::string tail(lines_[to.line].substr(to.col));
  std::vector<std::string_view> fresh;
  fresh.reserve(pieces.size());
  for (size_t k = 0; k < pieces.size(); ++k) {
    std::string s;
    if (k == 0) s = head;
    s.append(pieces[k]);
    if (k + 1 == pieces.size()) s.append(tail);
    fresh.push_back(own(std::move(s)));
  }
  // Example: "abcd" with {0,1}..{0,3} replaced by "X" gives head "a", tail "d", line "aXd" and
  // after {0,2}.
  TextPos after{from.line + pieces.size() - 1, (pieces.size() == 1 ? head.size() : 0) + pieces.back().size()};
  auto first = lines_.begin() + static_cast<std::ptrdiff_t>(from.line);
  auto last = lines_.begin() + static_cast<std::ptrdiff_t>(to.line) + 1;
  if (last - first == static_cast<std::ptrdiff_t>(fresh.size())) {
    std::copy(fresh.begin(), fresh.end(), first);  // typing within a line: no shifting
  } else {
    first = lines_.erase(first, last);
    lines_.insert(first, fresh.begin(), fresh.end());
  }
  u.to = after;
  undo_.push_back(std::move(u));
  modified = true;
  ++revision_;
  return after;
}

bool DisplayText::undo(TextPos* caret) {
  if (undo_.empty()) return false;
  Undo u = std::move(undo_.back());
  undo_.pop_back();
  TextPos at = replace(u.from, u.to, u.removed);
  // replace pushed an entry for this step; dropping it lets repeated undo walk back through the
  // history. modified stays true.
  undo_.pop_back();  // the undo itself is not undoable
  if (caret) *caret = at;
  return true;
}

void DisplayText::ensureOffsets() const {
  if (offsetsRevision_ == revision_) return;
  offsets_.resize(lines_.size());
  size_t off = 0;
  for (size_t i = 0; i < lines_.size(); ++i) {
    offsets_[i] = off;
    // Each line break counts two: lines "ab" and "c" start at 0 and 4, and length is 5.
    off += lines_[i].size() + 2;
  }
  offsetsRevision_ = revision_;
}

size_t DisplayText::length() const {
  if (lines_.empty()) return 0;
  ensureOffsets();
  return offsets_.back() + lines_.back().size();
}

size_t DisplayText::offsetOf(TextPos p) const {
  if (lines_.empty()) return 0;
  p = clamp(p);
  ensureOffsets();
  return offsets_[p.line] + p.col;
}

TextPos DisplayText::posOf(size_t offset) const {
  if (lines_.empty()) return {0, 0};
  ensureOffsets();
  // upper_bound finds the next line's start. An offset inside a break, such as 3 with lines "ab"
  // and "c", clamps to {0,2}.
  auto it = std::upper_bound(offsets_.begin(), offsets_.end(), offset);
  size_t line = static_cast<size_t>(it - offsets_.begin()) - 1;
  return clamp({line, offset - offsets_[line]});
}

}  // namespace orv
