// The find command of the viewer: searching the display text downwards and
// the questions it asks when the text is not found below the caret.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/viewer/display_text.h"
#include "platform/ui.h"

namespace orv {

struct FindOptions {
  bool matchCase = false;
  bool wholeWord = false;
};

/// A hit: the view selects [from, to) and scrolls it into view. Both ends are
/// on the same line.
struct FindHit {
  TextPos from, to;
  friend bool operator==(const FindHit&, const FindHit&) = default;
};

/// Letters (ASCII and the Windows-1252 letters), digits and "_".
bool isWordByte(unsigned char c);

/// The first hit of `text` at or after `start` (clamped to the text).
/// Without `matchCase`, ASCII and the Windows-1252 accented letters compare
/// without case. With `wholeWord`, a hit must not touch a word byte on either
/// side. Hits never span lines: a `text` holding CR or LF, or an empty one,
/// finds nothing (the find dialog's box holds one line).
std::optional<FindHit> findText(const std::vector<std::string_view>& lines, TextPos start, std::string_view text,
                                FindOptions options);

/// "Não foi possível encontrar " + the text in double quotation marks.
std::string notFoundMessage(std::string_view text);

struct FindOutcome {
  std::optional<FindHit> hit;
  /// The user chose to go on from the top: the caret goes to the start of the
  /// text even when nothing is found there either.
  bool caretToTop = false;
};

/// `findNext` (the window's `FindDialog1Find`): searches from `caret` (the end of the current selection,
/// so that each "find next" moves on); when nothing is found asks, owned by the
/// find dialog, whether to go on from the top, and searches again on Yes; a
/// second miss ends with the information box. Caption "orvPC" throughout.
/// An empty text does nothing.
FindOutcome findNext(const std::vector<std::string_view>& lines, TextPos caret, const std::string& text,
                     FindOptions options, platform::Ui& ui);

}  // namespace orv
