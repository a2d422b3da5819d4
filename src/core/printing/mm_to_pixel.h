// Millimetres on the paper to device pixels of the current printer's page,
// whose origin is the corner of the printable area.
#pragma once

#include "platform/printers.h"

namespace orv {

/// One axis: `printablePx` pixels over `sizeMm` millimetres. A positive
/// distance is measured from the paper's edge (the offset is taken off), 0 or
/// less from the printable area's edge. Rounded to nearest, halves to even.
int mmToPixel(double mm, int printablePx, int sizeMm, int offsetPx);

/// Both read the current printer's metrics at every call, so they follow a
/// change of printer or orientation at once.
int MMtoPixelX(platform::Printers& printers, double mm);
int MMtoPixelY(platform::Printers& printers, double mm);

}  // namespace orv
