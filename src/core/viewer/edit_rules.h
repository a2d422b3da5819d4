// The editing rules of the report view as plain functions over its text: where
// a key takes the caret, what Backspace and Delete remove, and the offset
// arithmetic behind the edit messages the view answers. The window applies the
// results (scrolling, the caret, painting); the rules are tested here.
#pragma once

#include <cstddef>
#include <optional>

#include "core/viewer/display_text.h"

namespace orv {

/// The keys that move the caret.
enum class CaretKey { Left, Right, Up, Down, Home, End, PageUp, PageDown };

/// Where the view stands when a key arrives.
struct ViewState {
  TextPos caret;
  size_t wantedCol = 0;  ///< the column Up, Down, PgUp and PgDn aim at
  size_t topLine = 0;
  size_t pageLines = 1;  ///< rows the view shows whole
};

/// What a caret key does: the view first scrolls `topLine` to the top when set
/// (as far as it can scroll), then, with `moveCaret`, puts the caret at
/// `caret` and remembers `wantedCol`.
struct CaretMove {
  bool moveCaret = true;
  TextPos caret;
  size_t wantedCol = 0;
  std::optional<size_t> topLine;
  friend bool operator==(const CaretMove&, const CaretMove&) = default;
};

/// Left and Right cross line ends; Up, Down, PgUp and PgDn keep aiming at the
/// wanted column, so a short line on the way does not pull the caret left for
/// good; the other keys make the new column the wanted one. PgUp/PgDn scroll
/// a page and move the caret a page; Ctrl+PgUp/PgDn (when the page keys did
/// not take them) go to the top or bottom row of the view. Ctrl+Up/Down only
/// scroll a line; Ctrl+Home/End go to the start/end of the text.
CaretMove caretMove(const DisplayText& text, CaretKey key, bool ctrl, const ViewState& view);

struct TextRange {
  TextPos from, to;
  friend bool operator==(const TextRange&, const TextRange&) = default;
};

/// What Backspace removes with nothing selected: the byte before the caret,
/// or at the start of a line the line break before it, joining the line to the
/// one above. Nothing at the start of the text.
std::optional<TextRange> backspaceRange(const DisplayText& text, TextPos caret);
/// What Delete removes with nothing selected: the byte after the caret, or at
/// the end of a line the line break after it, joining the next line to it.
/// Nothing at the end of the text.
std::optional<TextRange> deleteRange(const DisplayText& text, TextPos caret);

// The edit messages count offsets as an edit control does: a line break is two
// characters. Their arguments arrive as the signed ints the messages carry.

/// EM_SETSEL: the anchor and caret offsets to select; nothing (the selection
/// collapses onto the caret) when `start` is -1. `start` is clamped to the
/// text; an `end` below 0 or past the text means the end of the text.
struct OffsetRange {
  size_t anchor = 0, caret = 0;
  friend bool operator==(const OffsetRange&, const OffsetRange&) = default;
};
std::optional<OffsetRange> setSelRange(long long start, long long end, size_t length);

/// EM_LINEINDEX: the offset where `line` starts; a line below 0 is the
/// caret's; -1 past the last line (an empty text has one empty line).
long long lineIndex(const DisplayText& text, long long line, TextPos caret);
/// EM_LINEFROMCHAR: the line holding `offset`; below 0, the caret's line.
size_t lineFromChar(const DisplayText& text, long long offset, TextPos caret);
/// EM_LINELENGTH: the length of the line holding `offset` (below 0: the
/// caret's line), without its line break; 0 without lines.
size_t lineLength(const DisplayText& text, long long offset, TextPos caret);

/// EM_POSFROMCHAR: client coordinates of the character at `offset` under the
/// current scroll position, one cell per byte; nothing past the end of the text.
struct ClientPoint {
  long long x = 0, y = 0;
  friend bool operator==(const ClientPoint&, const ClientPoint&) = default;
};
std::optional<ClientPoint> posFromChar(const DisplayText& text, size_t offset, size_t topLine, size_t leftCol,
                                       int charWidth, int lineHeight);

}  // namespace orv
