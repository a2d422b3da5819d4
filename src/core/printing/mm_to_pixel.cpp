#include "core/printing/mm_to_pixel.h"

#include <climits>
#include <cmath>

namespace orv {

namespace {

// Explicit, so the result never depends on the floating-point rounding mode.
int roundHalfEven(double v) {
  if (!std::isfinite(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  double lower = std::floor(v);
  double diff = v - lower;
  long long r = static_cast<long long>(lower);
  if (diff > 0.5 || (diff == 0.5 && (r % 2 != 0))) ++r;
  return static_cast<int>(r);
}

}  // namespace

int mmToPixel(double mm, int printablePx, int sizeMm, int offsetPx) {
  // A device without a size (no printer at all) puts everything at the origin
  // rather than dividing by zero.
  double perMm = sizeMm > 0 ? static_cast<double>(printablePx) / sizeMm : 0.0;
  double px = mm * perMm;
  if (mm > 0) px -= offsetPx;
  return roundHalfEven(px);
}

int MMtoPixelX(platform::Printers& printers, double mm) {
  platform::PageMetrics m = printers.pageMetrics();
  return mmToPixel(mm, m.widthPx, m.horzSizeMm, m.offsetXPx);
}

int MMtoPixelY(platform::Printers& printers, double mm) {
  platform::PageMetrics m = printers.pageMetrics();
  return mmToPixel(mm, m.heightPx, m.vertSizeMm, m.offsetYPx);
}

}  // namespace orv
