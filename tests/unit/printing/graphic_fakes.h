// A page job that records what is drawn on its canvas, and printers that hand
// such jobs out.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "printing/printing_fakes.h"

namespace orv::test {

/// Every call as a short text, e.g. "text 10 20 abc", "rect 1 2 3 4".
class RecordingCanvas : public platform::Canvas {
 public:
  // The calls in the order made. The brush setters add nothing, and setPenColor adds only "pen",
  // without the colour.
  std::vector<std::string> calls;
  // textWidth is charWidth per byte of text and textHeight is charHeight for any text, so sizes in
  // tests follow from text length.
  int charWidth = 10, charHeight = 30;
  // When set, stretchBitmap still records the call but reports failure.
  bool refuseBitmap = false;

  void setFont(const std::string& name, int cellHeight, bool bold) override {
    calls.push_back("font " + name + " " + std::to_string(cellHeight) + (bold ? " bold" : ""));
  }
  void textOut(int x, int y, const std::string& text) override { add("text", x, y, text); }
  int textWidth(const std::string& text) override { return charWidth * static_cast<int>(text.size()); }
  int textHeight(const std::string&) override { return charHeight; }
  void setPenColor(platform::Color) override { calls.push_back("pen"); }
  void moveTo(int x, int y) override { add("move", x, y); }
  void lineTo(int x, int y) override { add("line", x, y); }
  void setBrushColor(platform::Color) override {}
  void setBrushStyle(platform::BrushStyle) override {}
  void rectangle(int x1, int y1, int x2, int y2) override {
    calls.push_back("rect " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
                    std::to_string(y2));
  }
  bool stretchBitmap(int x, int y, int w, int h, const platform::DeviceIndependentBitmap& dib) override {
    calls.push_back("bitmap " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
                    std::to_string(h) + " of " + std::to_string(dib.width) + "x" + std::to_string(dib.height));
    return !refuseBitmap;
  }

 private:
  // An empty text adds no trailing part, so move and line entries are just the name and two
  // numbers.
  void add(const char* what, int x, int y, const std::string& text = {}) {
    calls.push_back(std::string(what) + " " + std::to_string(x) + " " + std::to_string(y) +
                    (text.empty() ? "" : " " + text));
  }
};

// What one page job did, kept by the printers so tests can read it after the job is destroyed.
struct RecordedJob {
  std::string title;
  RecordingCanvas canvas;
  // Starts at 1 for the first sheet; each successful newPage adds one.
  int sheets = 1;
  bool ended = false, aborted = false;
};

class RecordingPageJob : public platform::PageJob {
 public:
  RecordingPageJob(RecordedJob& record, bool failNewPage, bool failEnd)
      : r_(record), failNewPage_(failNewPage), failEnd_(failEnd) {}
  // A job destroyed before end() was called is recorded as aborted.
  ~RecordingPageJob() override {
    if (!r_.ended) r_.aborted = true;
  }
  platform::Canvas& canvas() override { return r_.canvas; }
  bool newPage() override {
    // A failing newPage neither counts a sheet nor records a call.
    if (failNewPage_) return false;
    ++r_.sheets;
    r_.canvas.calls.push_back("newpage");
    return true;
  }
  bool end() override {
    // ended is set even when end() then reports failure, so such a job is not marked aborted.
    r_.ended = true;
    return !failEnd_;
  }

 private:
  // Refers to a RecordedJob that JobPrinters holds by unique_ptr, so the reference stays valid as
  // jobs grows.
  RecordedJob& r_;
  bool failNewPage_, failEnd_;
};

class JobPrinters : public FakePrinters {
 public:
  std::vector<std::unique_ptr<RecordedJob>> jobs;
  bool refuseJob = false, failNewPage = false, failEnd = false;
  std::vector<int> copiesAtJob;
  std::vector<platform::Orientation> orientationAtJob;

  std::unique_ptr<platform::PageJob> beginPageJob(const std::string& title) override {
    // A refused job returns null and records nothing, not even copies or orientation.
    if (refuseJob) return nullptr;
    // The copy count and orientation set on the printers at the moment the job began.
    copiesAtJob.push_back(copyCount);
    orientationAtJob.push_back(orient);
    jobs.push_back(std::make_unique<RecordedJob>());
    jobs.back()->title = title;
    return std::make_unique<RecordingPageJob>(*jobs.back(), failNewPage, failEnd);
  }
};

}  // namespace orv::test
