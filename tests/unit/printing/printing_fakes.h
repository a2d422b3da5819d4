// Recording fakes of the printers, the raw spooler and the settings file.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/base/text.h"
#include "platform/printers.h"
#include "platform/settings.h"

namespace orv::test {

// Printer list fake. The dialog records each request together with the current printer, copies and
// orientation at that moment, then applies a confirmed answer as a real dialog would. Every
// metrics read is counted.
class FakePrinters : public platform::Printers {
 public:
  std::vector<std::string> names;
  int current = 0;
  platform::Orientation orient = platform::Orientation::Portrait;
  int copyCount = 1;
  platform::PageMetrics metrics;
  int metricsReads = 0;
  /// What the next dialog answers; nothing = cancel.
  std::optional<platform::PrintDialogResult> dialogAnswer;
  std::vector<platform::PrintDialogRequest> dialogsShown;
  /// Settings as they were when the dialog opened.
  int currentAtDialog = -1, copiesAtDialog = -1;
  platform::Orientation orientationAtDialog = platform::Orientation::Portrait;

  std::vector<std::string> list() override { return names; }
  int currentIndex() override { return current; }
  void setCurrentIndex(int i) override { current = i; }
  // at() throws std::out_of_range when current lies outside the list.
  std::string deviceName() override { return names.at(static_cast<std::size_t>(current)); }
  platform::Orientation orientation() override { return orient; }
  void setOrientation(platform::Orientation o) override { orient = o; }
  int copies() override { return copyCount; }
  void setCopies(int n) override { copyCount = n; }
  platform::PrintDialogResult printDialog(const platform::PrintDialogRequest& r) override {
    dialogsShown.push_back(r);
    currentAtDialog = current;
    copiesAtDialog = copyCount;
    orientationAtDialog = orient;
    // With no answer a default result is returned, which the tests treat as a cancel.
    if (!dialogAnswer) return {};
    auto a = *dialogAnswer;
    if (a.confirmed) {
      // A negative index leaves the current printer in place; copies are always taken from a
      // confirmed answer.
      if (a.printerIndex >= 0) current = a.printerIndex;
      copyCount = a.copies;
    }
    return a;
  }
  std::unique_ptr<platform::PageJob> beginPageJob(const std::string&) override { return nullptr; }
  platform::PageMetrics pageMetrics() override {
    ++metricsReads;
    return metrics;
  }
};

// Spooler fake: every step is logged in calls, and one chosen step can be made to fail in one
// chosen job.
class RecordingSpooler : public platform::Spooler {
 public:
  struct Job {
    std::string device, documentName, dataType, bytes;
  };
  std::vector<Job> jobs;
  std::vector<std::string> calls;
  /// The step ("open", "startDoc", "startPage", "write", "endPage", "endDoc",
  /// "close") that fails in job number `failInJob` (1-based).
  std::string failStep;
  int failInJob = 1;
  // Set by the opening steps and cleared by the closing ones, so anythingOpen tells whether every
  // opened step was ended.
  bool printerOpen = false, docOpen = false, pageOpen = false;

  bool openPrinter(const std::string& device) override {
    // The job is added before the failure check, so a failed open still counts: with failInJob 2,
    // a failing open leaves two jobs.
    jobs.push_back({device, "", "", ""});
    if (!step("open")) return false;
    printerOpen = true;
    return true;
  }
  bool startDoc(const std::string& name, const std::string& type) override {
    jobs.back().documentName = name;
    jobs.back().dataType = type;
    if (!step("startDoc")) return false;
    docOpen = true;
    return true;
  }
  bool startPage() override {
    if (!step("startPage")) return false;
    pageOpen = true;
    return true;
  }
  bool write(std::string_view bytes) override {
    if (!step("write")) return false;
    jobs.back().bytes.append(bytes);
    return true;
  }
  bool endPage() override {
    // Each end step clears its flag before returning its result, so one that fails still counts as
    // ended.
    pageOpen = false;
    return step("endPage");
  }
  bool endDoc() override {
    docOpen = false;
    return step("endDoc");
  }
  bool closePrinter() override {
    printerOpen = false;
    return step("close");
  }
  bool anythingOpen() const { return printerOpen || docOpen || pageOpen; }

 private:
  bool step(const std::string& name) {
    calls.push_back(name);
    // The job count so far is the job's 1-based number, so the second openPrinter makes it 2.
    return !(name == failStep && static_cast<int>(jobs.size()) == failInJob);
  }
};

/// An INI file in memory: keys without regard to case, as the system finds them.
class MemorySettings : public platform::Settings {
 public:
  // Named in the error that a refused write throws.
  std::string path = "C:\\Orv\\ravizo.ini";
  std::map<std::string, std::string> values;  ///< "section/key" lower-cased
  bool readOnly = false;
  std::vector<std::string> writes;  ///< "key=value" as attempted

  // Returns def when the key is absent, whatever case it was stored in.
  std::string readString(const std::string& section, const std::string& key, const std::string& def) override {
    auto it = values.find(id(section, key));
    return it == values.end() ? def : it->second;
  }
  void writeString(const std::string& section, const std::string& key, const std::string& value) override {
    // The attempt is logged before the read-only check, so refused writes still appear in writes.
    writes.push_back(key + "=" + value);
    if (readOnly) throw OrvError("Unable to write to " + path);
    values[id(section, key)] = value;
  }
  // set and get work in the "default" section and bypass writes, so a seeded value is not logged
  // as a write.
  void set(const std::string& key, const std::string& value) { values[id("default", key)] = value; }
  std::optional<std::string> get(const std::string& key) const {
    auto it = values.find(id("default", key));
    if (it == values.end()) return std::nullopt;
    return it->second;
  }

 private:
  // Lower-casing both parts makes "UseLogo" and "uselogo" one key.
  static std::string id(const std::string& section, const std::string& key) {
    return asciiLower(section) + "/" + asciiLower(key);
  }
};

}  // namespace orv::test
