#include "core/pdf/pdf_progress.h"

#include "core/pdf/pdf_number_format.h"

namespace orv::pdf {

MonotonicClock steadyClock() {
  return [] { return std::chrono::steady_clock::now(); };
}

std::string progressText(long i, long last) {
  std::string s;
  appendInt(s, i);
  s += '/';
  appendInt(s, last);
  s += " (";
  appendFixed(s, last > 0 ? static_cast<double>(i) * 100.0 / static_cast<double>(last) : 100.0, 2, 2);
  s += " %)";
  return s;
}

ProgressPacer::ProgressPacer(PdfProgress& progress, MonotonicClock clock, std::chrono::milliseconds interval)
    : progress_(progress), clock_(std::move(clock)), interval_(interval) {}

void ProgressPacer::report(long i, long last) {
  progress_.progress(progressText(i, last));
  // The interval runs from the end of the call: time the window spends
  // repainting in it is not the conversion's work.
  lastReport_ = clock_();
  reported_ = true;
}

void ProgressPacer::tick(long i, long last) {
  if (!reported_ || clock_() - lastReport_ >= interval_) report(i, last);
}

}  // namespace orv::pdf
