/*
 * Draws a Code 128 C symbol that ends at x on the right. The widths from encodeCode128C alternate
 * bar and space, each multiplied by the module width, and only the bars are filled. The label is
 * then centred under the bars in the canvas's current font.
 */
#include "core/printing/code128_canvas.h"

#include <string>

#include "core/barcode/code128.h"
#include "core/printing/mm_to_pixel.h"

namespace orv {

void i128c(platform::Canvas& canvas, platform::Printers& printers, int x, int y, std::string_view text) {
  const Code128Symbol symbol = encodeCode128C(text);
  // Lengths are taken as differences of positive distances so that the
  // printable-area offset cancels out.
  const int module = MMtoPixelX(printers, 1.4) - MMtoPixelX(printers, 1);
  const int drop = MMtoPixelX(printers, 1.5) - MMtoPixelX(printers, 1);
  const int bottom = MMtoPixelY(printers, 16);

  canvas.setBrushColor(platform::kBlack);
  canvas.setBrushStyle(platform::BrushStyle::Solid);
  int width = 0;
  // The total width is needed first so that the symbol can end at x, because x0 = x - width.
  for (std::uint8_t d : symbol.widths) width += d * module;

  const int x0 = x - width;
  canvas.setBrushColor(platform::kBlack);
  canvas.setBrushStyle(platform::BrushStyle::Solid);
  int cx = x0;
  // The widths begin with a bar, and a space only moves cx forward.
  bool bar = true;
  for (std::uint8_t d : symbol.widths) {
    if (bar) canvas.rectangle(cx, y, cx + d * module, bottom);
    cx += d * module;
    bar = !bar;
  }

  canvas.setBrushStyle(platform::BrushStyle::Clear);
  const std::string label(text);
  // Each drop is 0.5 mm, so 21 drops put the label's top 10.5 mm below y.
  canvas.textOut(x0 + (width - canvas.textWidth(label)) / 2, y + 21 * drop, label);
}

}  // namespace orv
