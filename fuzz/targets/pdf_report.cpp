// Any report text through the PDF conversion, written into memory: the
// pre-pass over the report copy read in small and in large pieces (both must
// find the same), then the page writer on the loaded report text. The first
// byte picks the text size, the logo and the read piece size. What comes out
// is a PDF whose cross-reference table points at its objects.
// dictionary: report.dict
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "core/base/errors.h"
#include "core/pdf/report_to_pdf.h"
#include "core/viewer/report_loader.h"
#include "fuzz_target.h"
#include "platform/ui.h"

namespace {

using namespace orv;

// A 120 x 40 gray JPEG, the logo of the pages when the logo is on.
const std::string kLogo =
    "\xff\xd8\xff\xe0\x00\x10\x4a\x46\x49\x46\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xff\xdb\x00\x43\x00\x06\x04\x05"
    "\x06\x05\x04\x06\x06\x05\x06\x07\x07\x06\x08\x0a\x10\x0a\x0a\x09\x09\x0a\x14\x0e\x0f\x0c\x10\x17\x14\x18\x18\x17"
    "\x14\x16\x16\x1a\x1d\x25\x1f\x1a\x1b\x23\x1c\x16\x16\x20\x2c\x20\x23\x26\x27\x29\x2a\x29\x19\x1f\x2d\x30\x2d\x28"
    "\x30\x25\x28\x29\x28\xff\xc0\x00\x0b\x08\x00\x28\x00\x78\x01\x01\x11\x00\xff\xc4\x00\x16\x00\x01\x01\x01\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x07\x08\xff\xc4\x00\x16\x10\x00\x03\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x15\x62\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00\xd1\x6e\x28\x38\xa0\xe2\x83\x8a"
    "\x0e\x28\x38\xa0\xe2\x83\x8a\x0e\x28\x38\xa0\xe2\x83\x8a\x0e\x28\x38\xa0\xe2\x89\xcb\x8a\x0e\x28\x38\xa0\xe2\x83"
    "\x8a\x0e\x28\x38\xa0\xe2\x83\x8a\x0e\x28\x38\xa0\xe2\x83\x8a\x0e\x28\x38\xa2\x72\xe2\x83\x8a\x0e\x28\x38\xa0\xe2"
    "\x83\x8a\x0e\x28\x38\xa0\xe2\x83\x8a\x0e\x28\x38\xa0\xe2\x83\x8a\x0e\x28\x9c\xb8\xa0\xe2\x83\x8a\x0e\x28\x38\xa0"
    "\xe2\x83\x8a\x0e\x28\x38\xa0\xe2\x83\x8a\x0e\x28\x38\xa0\xe2\x83\x8a\x27\x4e\x28\x38\xa0\xe2\x83\x8a\x0e\x28\x38"
    "\xa0\xe2\x83\x8a\x0e\x28\x38\xa0\xe2\x83\x8a\x0e\x28\x38\xa0\xe2\x8f\xff\xd9";

// Hands out its view in reads of at most block bytes, so the pre-pass sees its input cut at
// arbitrary points; with SIZE_MAX only the caller's buffer size limits a read.
class Source : public pdf::ByteSource {
 public:
  Source(std::string_view b, size_t block) : b_(b), block_(block) {}
  size_t read(char* buffer, size_t size) override {
    // pos_ only ever grows by n, which is at most what is left, so the subtraction never wraps and
    // a read at the end returns 0.
    size_t n = std::min({size, block_, b_.size() - pos_});
    b_.copy(buffer, n, pos_);
    pos_ += n;
    return n;
  }

 private:
  std::string_view b_;
  size_t block_;
  size_t pos_ = 0;
};

// Files kept in a map: openRead throws cannotOpenFile for any path not stored, and create binds
// its writer to files[path], which adds an empty entry at once.
class MemoryPdfFiles : public pdf::PdfFiles {
 public:
  std::map<std::string, std::string> files;
  size_t block = 1;

  bool fileInUse(const std::string&) override { return false; }
  std::unique_ptr<pdf::ByteSource> openRead(const std::string& path) override {
    auto it = files.find(path);
    if (it == files.end()) throw cannotOpenFile(path, "missing");
    return std::make_unique<Source>(it->second, block);
  }
  std::unique_ptr<platform::OutputFile> create(const std::string& path) override {
    return std::make_unique<Target>(files[path]);
  }

 private:
  // Writes collect in part_ and reach the map only on commit; an output never committed leaves its
  // entry empty, which the error branch of the target accepts.
  class Target : public platform::OutputFile {
   public:
    explicit Target(std::string& out) : out_(out) {}
    void write(std::string_view b) override { part_.append(b); }
    void commit() override { out_ = std::move(part_); }

   private:
    // A reference into the map stays valid while other keys are inserted, because std::map does
    // not move its values.
    std::string& out_;
    std::string part_;
  };
};

// Answers Ok to every message box and cancels every save dialog, so the conversion never waits for
// a user.
class NoUi : public platform::Ui {
 public:
  platform::MsgResult messageBox(const std::string&, const std::string&, platform::MsgIcon, platform::MsgButtons,
                                 platform::MsgOwner) override {
    return platform::MsgResult::Ok;
  }
  std::optional<std::string> saveDialog(platform::SaveDialogState&) override { return std::nullopt; }
  std::string applicationTitle() override { return "Orv PC"; }
};

class NoProgress : public pdf::PdfProgress {
 public:
  void progress(const std::string&) override {}
};

// Only the barcodes found per page and the longest line length are compared.
bool samePrePass(const pdf::PdfPrePass& a, const pdf::PdfPrePass& b) {
  return a.pageBarcodes == b.pageBarcodes && a.maxLineLength == b.maxLineLength;
}

// Reads decimal digits from at and stops at the first non-digit or the end; with no digit there it
// gives 0.
long numberAt(const std::string& s, size_t at) {
  long n = 0;
  while (at < s.size() && s[at] >= '0' && s[at] <= '9') n = n * 10 + (s[at++] - '0');
  return n;
}

// The trailer's startxref names the xref table, and each entry the start of its object.
void checkCrossReferences(const std::string& pdf) {
  ORV_FUZZ_CHECK(pdf.rfind("%PDF-1.1\n", 0) == 0);
  const size_t start = pdf.rfind("startxref\n");
  ORV_FUZZ_CHECK(start != std::string::npos);
  // "startxref\n" is 10 bytes, so the table's offset starts right after it.
  const size_t xref = static_cast<size_t>(numberAt(pdf, start + 10));
  ORV_FUZZ_CHECK(pdf.compare(xref, 5, "xref\n") == 0);
  // Skipping "xref\n" and "0 " (7 bytes) lands on the entry count: for "xref\n0 12\n" count is 12.
  const size_t count = static_cast<size_t>(numberAt(pdf, xref + 7));
  // Each entry is 20 bytes and starts with the object's offset, so entry n lies at entries + (n -
  // 1) * 20.
  const size_t entries = pdf.find('\n', xref + 7) + 1 + 20;  // after the free entry of object 0
  for (size_t n = 1; n < count; ++n) {
    const size_t offset = static_cast<size_t>(numberAt(pdf, entries + (n - 1) * 20));
    // The header "n 0 obj\n" is the digits of n plus 7 bytes.
    ORV_FUZZ_CHECK(pdf.compare(offset, std::to_string(n).size() + 7, std::to_string(n) + " 0 obj\n") == 0);
  }
}

}  // namespace

ORV_FUZZ_TARGET(pdf_report) {
  if (bytes.empty()) return;
  const unsigned char options = static_cast<unsigned char>(bytes[0]);
  const std::string_view report = bytes.substr(1);
  // Options 29 give text size 5 + 29 % 3 = 7, the logo on (29 & 4), and pieces of 1 + (29 >> 3) =
  // 4 bytes; the piece size runs from 1 to 32.
  const int textSize = 5 + options % 3;
  const bool showLogo = options & 4;
  const size_t block = 1 + (options >> 3);

  const int pageLines = pdf::pdfLayoutFor(textSize).pageLines;
  Source whole(report, SIZE_MAX), pieces(report, block);
  const pdf::PdfPrePass pre = pdf::pdfPrePass(whole, pageLines);
  ORV_FUZZ_CHECK(samePrePass(pre, pdf::pdfPrePass(pieces, pageLines)));
  // No line can be longer than the whole report.
  ORV_FUZZ_CHECK(pre.maxLineLength <= static_cast<long>(report.size()));

  auto file = std::make_shared<const std::string>(report);
  ReportProfile profile;
  const LoadedReport loaded = LoadReportBytes(file, profile, false);

  MemoryPdfFiles files;
  // The conversion reads its files in the same piece size as the small-piece pre-pass.
  files.block = block;
  files.files["C:\\orvtra\\r.txt"] = std::string(report);
  // The logo is stored under the path given as job.imagePath, so it can be found when showLogo is
  // set.
  files.files["C:\\Orv\\images\\boleto\\logo.jpg"] = kLogo;
  pdf::ReportPdfJob job;
  job.txtPath = "C:\\orvtra\\r.txt";
  job.imagePath = "C:\\Orv\\images\\boleto\\logo.jpg";
  job.showLogo = showLogo;
  job.pdfTextSize = textSize;
  // loaded lives until the end of the target, so the pointer stays valid through reportToPdf.
  job.lines = &loaded.report;
  NoUi ui;
  NoProgress progress;
  // The clock always returns the same time point, so no time ever seems to pass during the export.
  const pdf::MonotonicClock clock = [] { return std::chrono::steady_clock::time_point{}; };
  try {
    ORV_FUZZ_CHECK(pdf::reportToPdf(job, files, ui, progress, clock));
  } catch (const OrvError&) {
    // A page barcode that is not digits: the export ends with its message.
    ORV_FUZZ_CHECK(files.files.count("C:\\orvtra\\r.pdf") == 0 || files.files["C:\\orvtra\\r.pdf"].empty());
    return;
  }
  // at throws if no PDF was written at this path, which also ends the run.
  checkCrossReferences(files.files.at("C:\\orvtra\\r.pdf"));
}
