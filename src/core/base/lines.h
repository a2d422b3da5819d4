// Splitting 8-bit text into lines without copying it.
#pragma once

#include <string_view>
#include <vector>

namespace orv {

struct LineSplit {
  /// The lines, without their line breaks, as views into the split text.
  std::vector<std::string_view> lines;
  /// The text ended with a line break (the view then shows one more, empty line).
  bool endsWithBreak = false;
};

/// Lines end with CR LF, a lone CR or a lone LF; a break at the very end ends
/// the last line and adds none. NUL bytes are text like any other byte.
LineSplit splitLines(std::string_view text);

}  // namespace orv
