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
#include "core/printing/code128_canvas.h"
#include "core/pdf/pdf_export.h"
#include "core/pdf/pdf_files.h"
#include "core/printing/mm_to_pixel.h"
#include "support/fakes.h"

namespace orv::test {

class StringSink : public pdf::ByteSink {
 public:
  std::string bytes;
  void write(std::string_view b) override { bytes.append(b); }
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
/// it, the target is written to "<target>.part" and renamed on commit.
class MemoryPdfFiles : public pdf::PdfFiles {
 public:
  explicit MemoryPdfFiles(MemoryFiles& files) : files_(files) {}
  std::set<std::string> inUse;
  std::set<std::string> unwritable;
  /// A write that would take the temporary file past this size fails (disk full).
  size_t capacity = SIZE_MAX;
  std::vector<std::string> log;
  size_t largestWrite = 0;

  bool fileInUse(const std::string& path) override { return inUse.count(path) > 0; }
  std::unique_ptr<pdf::ByteSource> openRead(const std::string& path) override {
    auto it = files_.files.find(path);
    if (it == files_.files.end())
      throw cannotOpenFile(path, "O sistema n\xE3o pode encontrar o arquivo especificado");
    log.push_back("read " + path);
    return std::make_unique<StringSource>(it->second, 1000);
  }
  std::unique_ptr<pdf::TargetFile> createTarget(const std::string& path) override {
    if (unwritable.count(path)) throw cannotCreateFile(path, "Acesso negado");
    log.push_back("create " + path + ".part");
    files_.files[path + ".part"].clear();
    return std::make_unique<Target>(*this, path);
  }

 private:
  class Target : public pdf::TargetFile {
   public:
    Target(MemoryPdfFiles& owner, std::string path) : owner_(owner), path_(std::move(path)) {}
    ~Target() override {
      if (!committed_) {
        owner_.files_.files.erase(path_ + ".part");
        owner_.log.push_back("discard " + path_ + ".part");
      }
    }
    void write(std::string_view bytes) override {
      std::string& f = owner_.files_.files[path_ + ".part"];
      if (f.size() + bytes.size() > owner_.capacity) throw cannotCreateFile(path_, "Espa\xE7o insuficiente no disco");
      owner_.largestWrite = std::max(owner_.largestWrite, bytes.size());
      f.append(bytes);
    }
    void commit() override {
      auto& files = owner_.files_.files;
      files[path_] = std::move(files[path_ + ".part"]);
      files.erase(path_ + ".part");
      owner_.log.push_back("commit " + path_);
      committed_ = true;
    }

   private:
    MemoryPdfFiles& owner_;
    std::string path_;
    bool committed_ = false;
  };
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

/// Page coordinates of a printer with the given metrics.
class PrinterPage : public pdf::PageCoordinates {
 public:
  int widthPx = 6814, horzMm = 288, offsetX = 100;
  int heightPx = 4760, vertMm = 201, offsetY = 100;
  int MMtoPixelX(double mm) override { return mmToPixel(mm, widthPx, horzMm, offsetX); }
  int MMtoPixelY(double mm) override { return mmToPixel(mm, heightPx, vertMm, offsetY); }
};

}  // namespace orv::test
