// `pdfBarcode128`: a Code 128 symbol as filled rectangles in a PDF page.
#pragma once

#include <string_view>

#include "core/pdf/pdf_writer.h"

namespace orv::pdf {

/// Appends one filled rectangle per bar to the page being written. `x`, `y`:
/// the start corner in mm from the page's left and top edges; `barHeight` in
/// mm. The step per module is mmToPt(`module`) and is handed to pdfRect as
/// millimetres, which scales it once more: a module is `module` * (72/25.4)^2
/// points (0.13 gives about 1.0446 pt), and the page layout counts on that.
/// Horizontal bars hang `barHeight` down from `y`; the vertical form runs
/// down the page from `y`, each bar `barHeight` wide from `x`. Writes no
/// text; a non-digit text throws OrvError before anything is written.
void pdfBarcode128(PdfWriter& pdf, std::string_view text, int barHeight, bool vertical, double x, double y,
                   double module);

}  // namespace orv::pdf
