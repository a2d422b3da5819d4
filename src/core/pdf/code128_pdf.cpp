/*
 * Walks the symbol's module widths, alternating bar and space and starting with a bar. One
 * position advances along the chosen axis, and only the bars are filled.
 */
#include "core/pdf/code128_pdf.h"

#include "core/barcode/code128.h"

namespace orv::pdf {

void pdfBarcode128(PdfWriter& pdf, std::string_view text, int barHeight, bool vertical, double x, double y,
                   double module) {
  const Code128Symbol symbol = encodeCode128C(text);
  const double step = mmToPt(module);
  double at = vertical ? y : x;
  bool bar = true;
  for (std::uint8_t d : symbol.widths) {
    const double length = d * step;
    if (bar) {
      if (vertical)
        pdf.pdfRect("F", x, at, barHeight, -length);
      else
        pdf.pdfRect("F", at, y, length, -barHeight);
    }
    at += length;
    bar = !bar;
  }
}

}  // namespace orv::pdf
