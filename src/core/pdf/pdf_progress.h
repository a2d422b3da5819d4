// Progress of a PDF conversion, told through a callback and never through a
// window: the Win32 layer sets the status bar's simple panel from the text
// and lets pending window messages through in the same call.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace orv::pdf {

class PdfProgress {
 public:
  virtual ~PdfProgress() = default;
  /// "i/last (p %)", for example "40/200 (20.00 %)". Called at the start, at
  /// least every 50 ms while the conversion works, and once at its end.
  virtual void progress(const std::string& text) = 0;
};

/// The clock that paces the progress calls; tests inject their own.
using MonotonicClock = std::function<std::chrono::steady_clock::time_point()>;
MonotonicClock steadyClock();

/// Calls the progress at most once per interval, checking the clock only
/// every few lines so that a long report is not slowed by it.
class ProgressPacer {
 public:
  ProgressPacer(PdfProgress& progress, MonotonicClock clock,
                std::chrono::milliseconds interval = std::chrono::milliseconds(50));
  /// Line `i` of 0..last is about to be written.
  void line(long i, long last) {
    if ((i & 31) == 0) tick(i, last);
  }
  /// Reports `i`/`last` now, whatever the time.
  void report(long i, long last);

 private:
  void tick(long i, long last);
  PdfProgress& progress_;
  MonotonicClock clock_;
  std::chrono::milliseconds interval_;
  std::chrono::steady_clock::time_point lastReport_;
  bool reported_ = false;
};

/// The progress text: i + "/" + last + " (" + i * 100 / last as "#0.00" + " %)";
/// with last 0 (a report of one line) the percentage is 100.00.
std::string progressText(long i, long last);

}  // namespace orv::pdf
