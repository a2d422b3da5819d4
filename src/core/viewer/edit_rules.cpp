/*
 * Pure functions that turn a key or an edit message into a caret position, a range or an offset
 * over a DisplayText; the window does the scrolling and painting. Offsets go through offsetOf and
 * posOf, so anything past the text is clamped.
 */
#include "core/viewer/edit_rules.h"

#include <algorithm>

namespace orv {

namespace {

// A line past the text reads as empty, so the rules also work on an empty text.
size_t lineLen(const DisplayText& text, size_t line) { return line < text.lineCount() ? text.line(line).size() : 0; }

}  // namespace

CaretMove caretMove(const DisplayText& text, CaretKey key, bool ctrl, const ViewState& view) {
  const size_t last = text.lineCount() ? text.lineCount() - 1 : 0;
  const size_t page = view.pageLines;
  const size_t top = view.topLine;
  CaretMove move;
  TextPos p = view.caret;
  bool vertical = false;
  switch (key) {
    case CaretKey::Left:
      if (p.col > 0)
        --p.col;
      else if (p.line > 0)
        p = {p.line - 1, lineLen(text, p.line - 1)};
      break;
    case CaretKey::Right:
      if (p.col < lineLen(text, p.line))
        ++p.col;
      else if (p.line < last)
        p = {p.line + 1, 0};
      break;
    case CaretKey::Up:
      // Ctrl+Up/Down keep the caret and the wanted column. The top stops at 0 here, and the view
      // limits it downward.
      if (ctrl) return {false, view.caret, view.wantedCol, top > 0 ? top - 1 : 0};
      if (p.line > 0) --p.line;
      vertical = true;
      break;
    case CaretKey::Down:
      if (ctrl) return {false, view.caret, view.wantedCol, top + 1};
      if (p.line < last) ++p.line;
      vertical = true;
      break;
    case CaretKey::Home: p = ctrl ? TextPos{0, 0} : TextPos{p.line, 0}; break;
    case CaretKey::End: p = ctrl ? text.end() : TextPos{p.line, lineLen(text, p.line)}; break;
    case CaretKey::PageUp:
      // Ctrl+PgUp goes to the top of the page, as edit views do.
      p.line = ctrl ? top : (p.line > page ? p.line - page : 0);
      if (!ctrl) move.topLine = top > page ? top - page : 0;
      vertical = true;
      break;
    case CaretKey::PageDown:
      p.line = ctrl ? std::min(top + page - 1, last) : std::min(p.line + page, last);
      if (!ctrl) move.topLine = top + page;
      vertical = true;
      break;
  }
  // Example: with wanted column 10, Down onto a 4-byte line puts the caret at 4 but keeps 10; Down
  // again onto a longer line returns to 10.
  if (vertical) p.col = view.wantedCol;
  move.caret = text.clamp(p);
  // The wanted column is where the caret was put, not where a short line left it.
  move.wantedCol = vertical ? view.wantedCol : p.col;
  return move;
}

std::optional<TextRange> backspaceRange(const DisplayText& text, TextPos caret) {
  caret = text.clamp(caret);
  if (caret.col > 0) return TextRange{{caret.line, caret.col - 1}, caret};
  if (caret.line > 0) return TextRange{{caret.line - 1, lineLen(text, caret.line - 1)}, caret};
  return std::nullopt;
}

std::optional<TextRange> deleteRange(const DisplayText& text, TextPos caret) {
  caret = text.clamp(caret);
  const size_t last = text.lineCount() ? text.lineCount() - 1 : 0;
  const size_t len = lineLen(text, caret.line);
  if (caret.line >= last && caret.col >= len) return std::nullopt;
  return TextRange{caret, caret.col < len ? TextPos{caret.line, caret.col + 1} : TextPos{caret.line + 1, 0}};
}

std::optional<OffsetRange> setSelRange(long long start, long long end, size_t length) {
  if (start == -1) return std::nullopt;
  const auto len = static_cast<long long>(length);
  // Only -1 means no selection; any other negative start is clamped to 0. With length 5, (2, -1)
  // gives {2,5} and (-3, 9) gives {0,5}.
  return OffsetRange{static_cast<size_t>(std::clamp<long long>(start, 0, len)),
                     static_cast<size_t>(end < 0 ? len : std::min(end, len))};
}

long long lineIndex(const DisplayText& text, long long line, TextPos caret) {
  if (line < 0) line = static_cast<long long>(caret.line);
  if (static_cast<size_t>(line) >= std::max<size_t>(text.lineCount(), 1)) return -1;
  return static_cast<long long>(text.offsetOf({static_cast<size_t>(line), 0}));
}

size_t lineFromChar(const DisplayText& text, long long offset, TextPos caret) {
  if (offset < 0) return caret.line;
  return text.posOf(static_cast<size_t>(offset)).line;
}

size_t lineLength(const DisplayText& text, long long offset, TextPos caret) {
  const TextPos p = offset < 0 ? caret : text.posOf(static_cast<size_t>(offset));
  return lineLen(text, p.line);
}

std::optional<ClientPoint> posFromChar(const DisplayText& text, size_t offset, size_t topLine, size_t leftCol,
                                       int charWidth, int lineHeight) {
  // The offset equal to the length is allowed: it is the place after the last character. A column
  // left of leftCol gives a negative x.
  if (offset > text.length()) return std::nullopt;
  const TextPos p = text.posOf(offset);
  return ClientPoint{(static_cast<long long>(p.col) - static_cast<long long>(leftCol)) * charWidth,
                     (static_cast<long long>(p.line) - static_cast<long long>(topLine)) * lineHeight};
}

}  // namespace orv
