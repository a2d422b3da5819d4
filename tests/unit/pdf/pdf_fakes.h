// Fakes for the PDF tests: files in memory (shared with MemoryFiles), a view
// that records the busy state and progress, a recording canvas and page
// coordinates of a real printer's metrics.
#pragma once

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/pdf/pdf_export.h"
#include "core/pdf/pdf_files.h"
#include "core/printing/code128_canvas.h"
#include "core/printing/mm_to_pixel.h"
#include "printing/printing_fakes.h"
#include "support/fakes.h"

namespace orv::test {

/// An output file that keeps what was written.
class StringSink : public platform::OutputFile {
 public:
  std::string bytes;
  void write(std::string_view b) override { bytes.append(b); }
  void commit() override {}
};

class StringSource : public pdf::ByteSource {
 public:
  explicit StringSource(std::string bytes, size_t block = SIZE_MAX) : bytes_(std::move(bytes)), block_(block) {}
  size_t read(char* buffer, size_t size) override {
    size_t n = std::min({size, block_, bytes_.size() - pos_});
    bytes_.copy(buffer, n, pos_);
    pos_ += n;
    return n;
  }

 private:
  std::string bytes_;
  size_t block_;
  size_t pos_ = 0;
};

/// PdfFiles over a MemoryFiles: the report copy and the images are read from
/// it and the target is one of its output files; `log` records the reads and
/// the creation of the target.
class MemoryPdfFiles : public pdf::PdfFiles {
 public:
  explicit MemoryPdfFiles(MemoryFiles& files) : files_(files) {}
  std::set<std::string> inUse;
  std::vector<std::string> log;

  bool fileInUse(const std::string& path) override { return inUse.count(path) > 0; }
  std::unique_ptr<pdf::ByteSource> openRead(const std::string& path) override {
    auto it = files_.files.find(path);
    if (it == files_.files.end()) throw cannotOpenFile(path, "O sistema n\xE3o pode encontrar o arquivo especificado");
    log.push_back("read " + path);
    return std::make_unique<StringSource>(it->second, 1000);
  }
  std::unique_ptr<platform::OutputFile> create(const std::string& path) override {
    auto file = files_.create(path);
    log.push_back("create " + path + ".part");
    return file;
  }

 private:
  MemoryFiles& files_;
};

class RecordingView : public pdf::PdfExportView {
 public:
  std::vector<std::string> events;
  std::vector<std::string> progressTexts;
  int busyDepth = 0;
  /// When set, the busy events go into this log as well (to see their order
  /// among the file operations).
  std::vector<std::string>* sharedLog = nullptr;
  void beginBusy() override {
    ++busyDepth;
    record("busy");
  }
  void endBusy() noexcept override {
    --busyDepth;
    record("idle");
  }
  void record(const std::string& e) {
    events.push_back(e);
    if (sharedLog) sharedLog->push_back(e);
  }
  void progress(const std::string& text) override { progressTexts.push_back(text); }
};

class RecordingProgress : public pdf::PdfProgress {
 public:
  std::vector<std::string> texts;
  void progress(const std::string& text) override { texts.push_back(text); }
};

/// A clock that moves `step` forward at every reading.
struct SteppingClock {
  std::chrono::steady_clock::time_point now{};
  std::chrono::microseconds step{0};
  pdf::MonotonicClock fn() {
    return [this] {
      now += step;
      return now;
    };
  }
};

class RecordingCanvas : public platform::Canvas {
 public:
  std::vector<std::string> ops;
  int charWidth = 10;
  void setFont(const std::string& name, int h, bool bold) override {
    ops.push_back("font " + name + " " + std::to_string(h) + (bold ? " bold" : ""));
  }
  void textOut(int x, int y, const std::string& t) override {
    ops.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + t);
  }
  int textWidth(const std::string& t) override { return static_cast<int>(t.size()) * charWidth; }
  int textHeight(const std::string&) override { return 20; }
  void setPenColor(platform::Color) override { ops.push_back("pen"); }
  void moveTo(int, int) override { ops.push_back("moveTo"); }
  void lineTo(int, int) override { ops.push_back("lineTo"); }
  void setBrushColor(platform::Color c) override {
    ops.push_back(c == platform::kBlack ? "brush black" : "brush colour");
  }
  void setBrushStyle(platform::BrushStyle s) override {
    ops.push_back(s == platform::BrushStyle::Solid ? "brush solid" : "brush clear");
  }
  void rectangle(int x1, int y1, int x2, int y2) override {
    ops.push_back("rect " + std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) + "," +
                  std::to_string(y2));
  }
  bool stretchBitmap(int, int, int, int, const platform::DeviceIndependentBitmap&) override {
    ops.push_back("bitmap");
    return true;
  }
};

/// A printer whose page has a real printer's metrics, with its page
/// coordinates at hand for the expectations.
class PrinterPage : public FakePrinters {
 public:
  PrinterPage() {
    metrics.widthPx = 6814, metrics.horzSizeMm = 288, metrics.offsetXPx = 100;
    metrics.heightPx = 4760, metrics.vertSizeMm = 201, metrics.offsetYPx = 100;
  }
  int MMtoPixelX(double mm) { return orv::MMtoPixelX(*this, mm); }
  int MMtoPixelY(double mm) { return orv::MMtoPixelY(*this, mm); }
};

}  // namespace orv::test
