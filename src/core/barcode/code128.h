// Code 128 in code set C, the one encoding behind both barcode renderers (the
// printer canvas and the PDF page): numeric text only, two digits a symbol.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace orv {

struct Code128Symbol {
  /// Start C (105), one value per pair of digits, the check value, stop (106).
  std::vector<int> values;
  /// Element widths in modules over the whole symbol, bar first and then
  /// alternating; the stop pattern ends it with its final bar. No quiet zone.
  std::vector<std::uint8_t> widths;
  int check = 0;
  int modules = 0;  ///< the sum of `widths`
};

/// Encodes `digits`: an odd count gets a "0" in front, then Start C, the data
/// pairs, the check value (105 + sum of value * position) mod 103 and the
/// stop pattern. An empty text is valid (Start C, check 2, stop). A text with
/// any other character than 0-9 throws OrvError naming it.
Code128Symbol encodeCode128C(std::string_view digits);

}  // namespace orv
