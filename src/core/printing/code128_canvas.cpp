#include "core/printing/code128_canvas.h"

#include <string>

#include "core/barcode/code128.h"

namespace orv::pdf {

void i128c(platform::Canvas& canvas, PageCoordinates& page, int x, int y, std::string_view text) {
  const Code128Symbol symbol = encodeCode128C(text);
  // Lengths are taken as differences of positive distances so that the
  // printable-area offset cancels out.
  const int module = page.MMtoPixelX(1.4) - page.MMtoPixelX(1);
  const int drop = page.MMtoPixelX(1.5) - page.MMtoPixelX(1);
  const int bottom = page.MMtoPixelY(16);

  canvas.setBrushColor(platform::kBlack);
  canvas.setBrushStyle(platform::BrushStyle::Solid);
  int width = 0;
  for (std::uint8_t d : symbol.widths) width += d * module;

  const int x0 = x - width;
  canvas.setBrushColor(platform::kBlack);
  canvas.setBrushStyle(platform::BrushStyle::Solid);
  int cx = x0;
  bool bar = true;
  for (std::uint8_t d : symbol.widths) {
    if (bar) canvas.rectangle(cx, y, cx + d * module, bottom);
    cx += d * module;
    bar = !bar;
  }

  canvas.setBrushStyle(platform::BrushStyle::Clear);
  const std::string label(text);
  canvas.textOut(x0 + (width - canvas.textWidth(label)) / 2, y + 21 * drop, label);
}

}  // namespace orv::pdf
